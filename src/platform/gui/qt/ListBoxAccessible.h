#pragma once
// What screen readers see of a list box: a list whose children are its
// names, made only when asked for, however many names there are.
class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the list box's interface, or nullptr for
// any other object.
QAccessibleInterface* ListBoxAccessibleFactory(const QString& className, QObject* object);
