/*
 * Looks up a member without copying it; the pointer holds only while that member stays in place.
 */
#include "platform/savefile/Value.h"

namespace SaveFile {

const Value* Value::Find(std::string_view key) const {
  const auto* object = Get<Object>();
  if (object == nullptr) return nullptr;
  auto it = object->find(key);
  return it == object->end() ? nullptr : &it->second;
}

}  // namespace SaveFile
