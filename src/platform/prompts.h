#pragma once
// Every question or message the program puts to the user goes through here: message boxes,
// input boxes, file, colour, font and printer choices. The program answers them with real dialogs
// (platform/widgets: InstallWidgets); tests install a scripted responder that answers in order
// and fails on an unexpected prompt, so no test ever blocks on a modal dialog. Only windows and
// the program block prompt; computations return an outcome (foundation/outcome.h) instead.

#include <QColor>
#include <QFont>
#include <optional>
#include <string>
#include <string_view>

class QPrinter;

namespace platform {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class PromptIcon { None, Information, Warning, Error, Question };

enum class PromptKind { Message, Input, OpenFile, SaveFile, Colour, Font, Printer };

// One prompt as a responder sees it. Texts are UTF-8.
struct PromptRequest {
  PromptKind kind = PromptKind::Message;
  std::string caption;
  std::string text;         // message text, input prompt or file-dialog title
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  std::string value;        // initial input value, initial file name or folder
  std::string filter;       // file-dialog filter ("Text files (*.txt);;All (*)")
  QColor colour;
  QFont font;
  QPrinter* printer = nullptr;  // the printer a print dialog sets up
};

// The answer to one prompt. `answer` is the button pressed; `value` the text or file name,
// `colour` and `font` the choices (valid only when answered Ok).
struct PromptReply {
  PromptAnswer answer = PromptAnswer::Ok;
  std::string value;
  QColor colour;
  QFont font;
};

class PromptResponder {
public:
  virtual ~PromptResponder() = default;
  virtual PromptReply Respond(const PromptRequest& request) = 0;
};

// Replaces the responder; returns the previous one. With none (nullptr) a prompt is written to
// the error output and answered as dismissed (OK for a message with only OK, else Cancel).
PromptResponder* SetPromptResponder(PromptResponder* responder);

// Puts one prompt to the responder.
PromptReply Ask(const PromptRequest& request);

// A message box; the caption may be empty.
PromptAnswer MessageBox(const std::string& text, const std::string& caption = {},
                        PromptButtons buttons = PromptButtons::Ok,
                        PromptIcon icon = PromptIcon::None);
// A plain message with an OK button and the program's title.
void ShowMessage(const std::string& text);
// An input box; returns false on Cancel and leaves value unchanged.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// A file-dialog filter in the toolkit's form ("Model Files (*.hyp);;All (*)"). A filter in the
// original's form, description and patterns joined by "|" ("Model Files|*.hyp|All|*.*", patterns
// of one entry joined by ";"), is converted; one in the toolkit's form is returned as it is.
std::string FileDialogFilter(std::string_view filter);
// File dialogs; an empty result means Cancel. `initial` is a folder or a file name. The filter
// may be in either form (FileDialogFilter); the dialog is given the toolkit's.
std::optional<std::string> OpenFileName(const std::string& title, const std::string& initial,
                                        const std::string& filter);
std::optional<std::string> SaveFileName(const std::string& title, const std::string& initial,
                                        const std::string& filter);
std::optional<QColor> ChooseColour(const QColor& initial);
std::optional<QFont> ChooseFont(const QFont& initial);
// The print dialog is ChoosePrinter (platform/widgets/printer.h).

}  // namespace platform
