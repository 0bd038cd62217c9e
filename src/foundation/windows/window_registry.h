#pragma once
// The program's windows that commands open: how each is made and how it is found again. A
// single window has one instance, made on first use (or with the program's windows at start)
// and found again by every later use; a numbered window gets a new instance each time, which
// learns its number (1 + the instances still open). A windows library registers its windows in
// its install function, beside its commands:
//
//   registry.Windows.Register({
//       .Class = "TSS_Natal",
//       .Make = [&context](foundation::MainWindowHost& Host, int) {
//         return new TSS_Natal(..., &Host.Window());
//       }});
//   auto* natal = registry.Windows.Get<TSS_Natal>("TSS_Natal", Host);
//
// An instance made with a parent goes with its parent; one made without is owned here (unless
// the maker keeps it for the process).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/windows/main_window_host.h"

namespace foundation {

enum class WindowInstances { Single, Numbered };

struct WindowSpec {
  std::string Class{};  // the window's class name ("TSS_Natal")
  WindowInstances Instances = WindowInstances::Single;
  // Makes an instance; Number is 1 + the open instances (1 for a single window).
  std::function<QWidget*(MainWindowHost& Host, int Number)> Make{};
  // Made with the program's windows at start (single windows only).
  bool MadeAtStart = false;
  // The maker keeps the instance for the whole process (the shared progress windows): the
  // registry finds it but never destroys it.
  bool ProcessWide = false;
};

class WindowRegistry {
 public:
  WindowRegistry() = default;
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;
  ~WindowRegistry();

  void Register(WindowSpec Spec);
  bool Knows(std::string_view Class) const;
  // The registered classes, in registration order.
  std::vector<std::string> Classes() const;
  const WindowSpec* Find(std::string_view Class) const;

  // A single window's instance (made now when there is none) or a new numbered instance; null
  // for a class not registered.
  QWidget* Get(std::string_view Class, MainWindowHost& Host);
  template <class Window>
  Window* Get(std::string_view Class, MainWindowHost& Host) {
    return qobject_cast<Window*>(Get(Class, Host));
  }
  // The instances of Class still alive, in the order they were made.
  std::vector<QWidget*> Instances(std::string_view Class) const;
  // A single window's instance when it was made and is alive; null otherwise.
  QWidget* Existing(std::string_view Class) const;

  // Makes the single windows marked MadeAtStart, in registration order; their class names.
  std::vector<std::string> MakeStartWindows(MainWindowHost& Host);
  // Destroys the instances owned here (made without a parent).
  void DestroyOwned();

 private:
  struct Entry {
    WindowSpec Spec;
    std::vector<QPointer<QWidget>> Alive;
    std::vector<QPointer<QWidget>> Owned;  // made without a parent
  };
  Entry* FindEntry(std::string_view Class);
  const Entry* FindEntry(std::string_view Class) const;
  QWidget* Make(Entry& E, MainWindowHost& Host);

  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace foundation
