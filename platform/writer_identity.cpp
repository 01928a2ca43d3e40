#include <string>

#include "writer_identity.h"

namespace platform {

std::string SystemIdentityText();

uint32_t ThisSystemTag() {
  static const uint32_t tag = [] {
    // FNV-1a: short, stable across runs and builds.
    uint32_t hash = 2166136261u;
    for (const char c : SystemIdentityText()) hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash ? hash : 1u;
  }();
  return tag;
}

}  // namespace platform
