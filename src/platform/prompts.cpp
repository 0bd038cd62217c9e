#include "platform/prompts.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <vector>

namespace platform {
namespace {

PromptResponder* g_responder = nullptr;

// Without a responder (a program that has not installed the dialogs) a prompt cannot be shown:
// it goes to the error output and is answered as dismissed.
PromptReply Dismissed(const PromptRequest& r) {
  qWarning("prompt without a responder: %s %s", r.caption.c_str(), r.text.c_str());
  PromptReply reply;
  reply.answer = r.kind == PromptKind::Message && r.buttons == PromptButtons::Ok
                     ? PromptAnswer::Ok
                     : PromptAnswer::Cancel;
  return reply;
}

}  // namespace

PromptReply Ask(const PromptRequest& r) { return g_responder ? g_responder->Respond(r) : Dismissed(r); }

PromptResponder* SetPromptResponder(PromptResponder* responder) {
  PromptResponder* old = g_responder;
  g_responder = responder;
  return old;
}

PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                        PromptIcon icon) {
  PromptRequest r;
  r.kind = PromptKind::Message;
  r.text = text;
  r.caption = caption;
  r.buttons = buttons;
  r.icon = icon;
  return Ask(r).answer;
}

void ShowMessage(const std::string& text) {
  MessageBox(text, QCoreApplication::applicationName().toStdString());
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  PromptRequest r;
  r.kind = PromptKind::Input;
  r.caption = caption;
  r.text = prompt;
  r.value = value;
  PromptReply reply = Ask(r);
  if (reply.answer != PromptAnswer::Ok) return false;
  value = reply.value;
  return true;
}

std::string FileDialogFilter(std::string_view filter) {
  if (filter.find('|') == std::string_view::npos) return std::string(filter);
  auto trimmed = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); i += 2) {
    std::string patterns;
    const std::string_view list = i + 1 < parts.size() ? parts[i + 1] : std::string_view();
    for (size_t start = 0; start <= list.size();) {
      size_t semicolon = list.find(';', start);
      if (semicolon == std::string_view::npos) semicolon = list.size();
      const std::string_view p = trimmed(list.substr(start, semicolon - start));
      if (!p.empty()) patterns += (patterns.empty() ? "" : " ") + std::string(p);
      start = semicolon + 1;
    }
    std::string_view description = trimmed(parts[i]);
    if (description.empty() && patterns.empty()) continue;
    if (patterns.empty()) patterns = "*";
    // A description that names its patterns already ("Text (*.txt)") keeps only its words.
    if (description.ends_with(')')) {
      const size_t open = description.rfind('(');
      if (open != std::string_view::npos) description = trimmed(description.substr(0, open));
    }
    if (!out.empty()) out += ";;";
    out += std::string(description) + (description.empty() ? "(" : " (") + patterns + ")";
  }
  return out;
}

static std::optional<std::string> FileName(PromptKind kind, const std::string& title,
                                           const std::string& initial, const std::string& filter) {
  PromptRequest r;
  r.kind = kind;
  r.text = title;
  r.value = initial;
  r.filter = FileDialogFilter(filter);
  PromptReply reply = Ask(r);
  if (reply.answer != PromptAnswer::Ok || reply.value.empty()) return std::nullopt;
  return reply.value;
}

std::optional<std::string> OpenFileName(const std::string& title, const std::string& initial,
                                        const std::string& filter) {
  return FileName(PromptKind::OpenFile, title, initial, filter);
}

std::optional<std::string> SaveFileName(const std::string& title, const std::string& initial,
                                        const std::string& filter) {
  return FileName(PromptKind::SaveFile, title, initial, filter);
}

std::optional<QColor> ChooseColour(const QColor& initial) {
  PromptRequest r;
  r.kind = PromptKind::Colour;
  r.colour = initial;
  PromptReply reply = Ask(r);
  if (reply.answer != PromptAnswer::Ok) return std::nullopt;
  return reply.colour;
}

std::optional<QFont> ChooseFont(const QFont& initial) {
  PromptRequest r;
  r.kind = PromptKind::Font;
  r.font = initial;
  PromptReply reply = Ask(r);
  if (reply.answer != PromptAnswer::Ok) return std::nullopt;
  return reply.font;
}

}  // namespace platform
