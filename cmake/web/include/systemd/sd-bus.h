// The web build's answer to the engine's D-Bus calls: a browser page has no
// system or session bus, so every connection fails at once (-ENOSYS) and the
// engine takes its bus-less routes (reminders kept in the store, the page's
// own online state for the network).
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>

struct sd_bus;
struct sd_bus_slot;
struct sd_bus_message;
struct sd_bus_error {
  const char* name;
  const char* message;
  int _need_free;
};
#define SD_BUS_ERROR_NULL \
  { nullptr, nullptr, 0 }
using sd_bus_message_handler_t = int (*)(sd_bus_message*, void*, sd_bus_error*);

template <class... A>
inline int sd_bus_open_system(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_open_user(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_new(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_set_address(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_set_bus_client(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_start(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_get_address(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_set_method_call_timeout(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_call(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_call_method(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_get_property_trivial(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_match_signal(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_process(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_new_method_call(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_append(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_open_container(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_close_container(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_read(A...) {
  return -ENOSYS;
}
template <class... A>
inline int sd_bus_message_read_strv(A...) {
  return -ENOSYS;
}
inline sd_bus_message* sd_bus_message_unref(sd_bus_message*) { return nullptr; }
inline sd_bus_slot* sd_bus_slot_unref(sd_bus_slot*) { return nullptr; }
inline sd_bus* sd_bus_flush_close_unref(sd_bus*) { return nullptr; }
inline void sd_bus_error_free(sd_bus_error*) {}
inline int sd_bus_error_is_set(const sd_bus_error* e) { return e && e->name; }
