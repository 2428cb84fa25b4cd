#pragma once
// Runs a window's commands the way a user does: through the named menu action,
// button, list click or link, so that a test follows the same wiring (and the
// same enabled state) as the person at the keyboard.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QString>

namespace tarvil::test {

template <typename T>
T* Named(const QObject* owner, const char* name) {
  T* found = owner->findChild<T*>(QLatin1String(name));
  if (!found) qFatal("%s has no child named %s", qPrintable(owner->objectName()), name);
  return found;
}

// The menu or tool bar action `name`; a disabled action is a fault of the test.
inline void Trigger(const QObject* owner, const char* name) {
  QAction* action = Named<QAction>(owner, name);
  if (!action->isEnabled()) qFatal("the action %s is disabled", name);
  action->trigger();
}
inline void Trigger(const QObject& owner, const char* name) { Trigger(&owner, name); }

inline void Click(const QObject* owner, const char* name) {
  QAbstractButton* button = Named<QAbstractButton>(owner, name);
  if (!button->isEnabled()) qFatal("the button %s is disabled", name);
  button->click();
}

// A click on the list's current row.
inline void ClickCurrentRow(const QObject* owner, const char* listName) {
  auto* list = Named<QListWidget>(owner, listName);
  emit list->itemClicked(list->currentItem());
}

inline void FollowLink(const QObject* owner, const char* labelName) {
  auto* label = Named<QLabel>(owner, labelName);
  emit label->linkActivated(QString());
}

}  // namespace tarvil::test
