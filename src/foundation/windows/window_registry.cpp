/*
 * Keeps one entry per window class, with the recipe for making it and guarded pointers to its
 * instances. Get looks the entry up and either returns a living single instance or goes through
 * Make, which records the new window. The QPointers turn null when a window is destroyed
 * elsewhere, so lookups skip it and DestroyOwned cannot delete it twice.
 */
#include "foundation/windows/window_registry.h"

#include <algorithm>

namespace foundation {

WindowRegistry::~WindowRegistry() { DestroyOwned(); }

void WindowRegistry::Register(WindowSpec Spec) {
  // Registering a class again replaces its recipe but keeps its place in the order and its
  // recorded instances, so windows already made are still found.
  if (Entry* e = FindEntry(Spec.Class)) {
    e->Spec = std::move(Spec);
    return;
  }
  auto entry = std::make_unique<Entry>();
  entry->Spec = std::move(Spec);
  entries_.push_back(std::move(entry));
}

WindowRegistry::Entry* WindowRegistry::FindEntry(std::string_view Class) {
  for (const std::unique_ptr<Entry>& e : entries_)
    if (e->Spec.Class == Class) return e.get();
  return nullptr;
}

const WindowRegistry::Entry* WindowRegistry::FindEntry(std::string_view Class) const {
  return const_cast<WindowRegistry*>(this)->FindEntry(Class);
}

bool WindowRegistry::Knows(std::string_view Class) const { return FindEntry(Class) != nullptr; }

std::vector<std::string> WindowRegistry::Classes() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const std::unique_ptr<Entry>& e : entries_) out.push_back(e->Spec.Class);
  return out;
}

const WindowSpec* WindowRegistry::Find(std::string_view Class) const {
  const Entry* e = FindEntry(Class);
  return e ? &e->Spec : nullptr;
}

std::vector<QWidget*> WindowRegistry::Instances(std::string_view Class) const {
  std::vector<QWidget*> alive;
  if (const Entry* e = FindEntry(Class))
    for (const QPointer<QWidget>& w : e->Alive)
      if (w) alive.push_back(w.data());
  return alive;
}

QWidget* WindowRegistry::Existing(std::string_view Class) const {
  const std::vector<QWidget*> alive = Instances(Class);
  return alive.empty() ? nullptr : alive.front();
}

QWidget* WindowRegistry::Make(Entry& E, MainWindowHost& Host) {
  // Destroyed windows must leave the list before the count: with two still alive, the new one gets
  // number 3. A window that is merely hidden still counts.
  std::erase_if(E.Alive, [](const QPointer<QWidget>& w) { return w.isNull(); });
  QWidget* w = E.Spec.Make(Host, static_cast<int>(E.Alive.size()) + 1);
  if (!w) return nullptr;
  E.Alive.emplace_back(w);
  // Ownership is decided once, at the making.
  if (!w->parent() && !E.Spec.ProcessWide) E.Owned.emplace_back(w);
  return w;
}

QWidget* WindowRegistry::Get(std::string_view Class, MainWindowHost& Host) {
  Entry* e = FindEntry(Class);
  // A class registered without a maker gives null, like an unknown one.
  if (!e || !e->Spec.Make) return nullptr;
  if (e->Spec.Instances == WindowInstances::Single)
    for (const QPointer<QWidget>& w : e->Alive)
      if (w) return w.data();
  return Make(*e, Host);
}

std::vector<std::string> WindowRegistry::MakeStartWindows(MainWindowHost& Host) {
  std::vector<std::string> made;
  // Get comes last in the condition because it makes the window; the tests before it keep unmarked
  // classes from being made. A class whose maker returns null is left out of the result.
  for (const std::unique_ptr<Entry>& e : entries_)
    if (e->Spec.MadeAtStart && e->Spec.Instances == WindowInstances::Single && Get(e->Spec.Class, Host))
      made.push_back(e->Spec.Class);
  return made;
}

void WindowRegistry::DestroyOwned() {
  for (const std::unique_ptr<Entry>& e : entries_) {
    // A window that a parent took meanwhile goes with that parent.
    for (const QPointer<QWidget>& w : e->Owned)
      if (w && !w->parent()) delete w.data();
    e->Owned.clear();
  }
}

}  // namespace foundation
