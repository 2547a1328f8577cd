#pragma once
// A widget's children are destroyed after the widget's own destructor has run, when the object
// is no longer of the widget's class. Signals they send while dying (focus moving on, an MDI
// area losing its sub-windows, destroyed()) must not reach the widget's slots and lambdas then:
// the destructor cuts every connection from its descendants to itself first.
#include <QObject>

namespace tess {

inline void disconnectDescendantsFrom(QObject& receiver) {
  for (QObject* child : receiver.findChildren<QObject*>()) child->disconnect(&receiver);
}

}  // namespace tess
