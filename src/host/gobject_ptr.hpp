/*
 * Ties GObject references to scope, so that leaving it gives the reference back.
 */
#pragma once

#include <glib-object.h>

#include <memory>

namespace varnu {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};

// Owns one reference of a GObject.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// For a reference the caller already owns: the count stays unchanged.
template <class T>
GObjectPtr<T> adopt_object(T* object) {
  return GObjectPtr<T>(object);
}

// For a borrowed pointer: the caller's own reference stays untouched.
template <class T>
GObjectPtr<T> retain_object(T* object) {
  if (object != nullptr) g_object_ref(object);
  return GObjectPtr<T>(object);
}

}  // namespace varnu
