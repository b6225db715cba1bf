/*
 * Flattens a tree of values to bytes and rebuilds it, in one recursive pass each way. Put and Get
 * handle a single value and Members a run of key and value pairs; they call each other for nested
 * objects and hand the depth along. A failure travels up the whole chain as false, and
 * EncodeEntries or DecodeEntries then drops the partial result. Writer and Reader must change
 * together, as the bytes carry no description of themselves beyond the type tags.
 */
#include "platform/savefile/Encoding.h"

#include <bit>
#include <cstring>
#include <limits>

namespace SaveFile {
namespace {

class Writer {
 public:
  void U8(uint8_t v) { _out.push_back(v); }
  void U32(uint32_t v) {
    // Lowest byte first whatever the host's own order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Fails on a size over 32 bits instead of cutting it to its low bits, which would make a reader
  // take the bytes after it for something else.
  bool Size(size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) return false;
    U32(static_cast<uint32_t>(n));
    return true;
  }
  bool Text(const std::string& s) {
    if (!Size(s.size())) return false;
    _out.insert(_out.end(), s.begin(), s.end());
    return true;
  }

  // The tag goes out before the value is known to fit, so after a false return _out holds a
  // partial value and must not be used.
  bool Put(const Value& v, int32_t depth) {
    U8(static_cast<uint8_t>(v.Type()));
    switch (v.Type()) {
      case ValueType::Null:
        return true;
      case ValueType::Bool:
        // Get cannot give null in this switch: Type() is the variant's index, so each case asks
        // for the very type that is held.
        U8(*v.Get<bool>() ? 1 : 0);
        return true;
      case ValueType::Int:
        U32(static_cast<uint32_t>(*v.Get<int32_t>()));
        return true;
      case ValueType::Long:
        U64(static_cast<uint64_t>(*v.Get<int64_t>()));
        return true;
      case ValueType::Float:
        U32(std::bit_cast<uint32_t>(*v.Get<float>()));
        return true;
      case ValueType::String:
        return Text(*v.Get<std::string>());
      case ValueType::List: {
        // Depth counts the lists and objects around this value, without the top-level entries. An
        // entry's own value has depth 0, so 32 lists inside each other (depths 0 to 31) pass and a
        // 33rd, at depth 32, fails.
        if (depth >= MAX_DEPTH) return false;
        const auto& list = *v.Get<List>();
        if (!Size(list.size())) return false;
        for (const auto& item : list)
          if (!Put(item, depth + 1)) return false;
        return true;
      }
      case ValueType::Object:
        if (depth >= MAX_DEPTH) return false;
        return Members(*v.Get<Object>(), depth + 1);
    }
    return false;
  }

  // Hands depth to the values unchanged; the step down is added by the caller, so that top-level
  // values start at 0.
  bool Members(const Object& object, int32_t depth) {
    if (!Size(object.size())) return false;
    for (const auto& [key, value] : object)
      if (!Text(key) || !Put(value, depth)) return false;
    return true;
  }

  std::vector<uint8_t> Take() { return std::move(_out); }

 private:
  std::vector<uint8_t> _out;
};

// Reads forward over bytes it does not own. Each read compares its need with Left() before it
// moves _pos, so _pos never passes the end and the subtraction in Left() cannot wrap.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  [[nodiscard]] bool AtEnd() const { return _pos == _bytes.size(); }

  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = _bytes[_pos++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_bytes[_pos++]) << (8 * i);
    return true;
  }
  bool U64(uint64_t& v) {
    if (Left() < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(_bytes[_pos++]) << (8 * i);
    return true;
  }
  // A count of items that take at least one byte each: a count past what is left is a lie, and
  // checking it first keeps a forged count from reserving memory.
  bool Count(uint32_t& n) { return U32(n) && n <= Left(); }
  bool Text(std::string& s) {
    uint32_t n = 0;
    // Compares n with what is left rather than adding it to _pos, so no sum can overflow. A length
    // of 0 is a valid empty text.
    if (!U32(n) || n > Left()) return false;
    s.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), n);
    _pos += n;
    return true;
  }

  // Sets out only once the value is complete. A tag without a case, such as 8, falls through the
  // switch to the final false.
  bool Get(Value& out, int32_t depth) {
    uint8_t tag = 0;
    if (!U8(tag)) return false;
    switch (static_cast<ValueType>(tag)) {
      case ValueType::Null:
        out = Value();
        return true;
      case ValueType::Bool: {
        uint8_t b = 0;
        // Only 0 and 1 are taken, so a bool has just one stored form.
        if (!U8(b) || b > 1) return false;
        out = Value(b == 1);
        return true;
      }
      case ValueType::Int: {
        uint32_t v = 0;
        if (!U32(v)) return false;
        out = Value(static_cast<int32_t>(v));
        return true;
      }
      case ValueType::Long: {
        uint64_t v = 0;
        if (!U64(v)) return false;
        out = Value(static_cast<int64_t>(v));
        return true;
      }
      case ValueType::Float: {
        uint32_t v = 0;
        if (!U32(v)) return false;
        out = Value(std::bit_cast<float>(v));
        return true;
      }
      case ValueType::String: {
        std::string s;
        if (!Text(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case ValueType::List: {
        uint32_t n = 0;
        if (depth >= MAX_DEPTH || !Count(n)) return false;
        List list;
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
          Value item;
          if (!Get(item, depth + 1)) return false;
          list.push_back(std::move(item));
        }
        out = Value(std::move(list));
        return true;
      }
      case ValueType::Object: {
        Object object;
        if (depth >= MAX_DEPTH || !Members(object, depth + 1)) return false;
        out = Value(std::move(object));
        return true;
      }
    }
    return false;
  }

  bool Members(Object& object, int32_t depth) {
    uint32_t n = 0;
    if (!Count(n)) return false;
    for (uint32_t i = 0; i < n; ++i) {
      std::string key;
      Value value;
      // A member takes at least 5 bytes, 4 for the key's length and 1 for the value's tag, so
      // Count is a loose bound here and these reads catch the rest.
      if (!Text(key) || !Get(value, depth)) return false;
      // emplace keeps the first value of a repeated key and reports false; going on would silently
      // lose the second.
      if (!object.emplace(std::move(key), std::move(value)).second) return false;
    }
    return true;
  }

 private:
  [[nodiscard]] size_t Left() const { return _bytes.size() - _pos; }

  std::span<const uint8_t> _bytes;
  size_t _pos = 0;
};

}  // namespace

std::optional<std::vector<uint8_t>> EncodeEntries(const Object& entries) {
  Writer w;
  // One entry "a" holding true becomes 11 bytes: count 01 00 00 00, key length 01 00 00 00, key
  // 61, tag 01, value 01.
  if (!w.Members(entries, 0)) return std::nullopt;
  return w.Take();
}

std::optional<Object> DecodeEntries(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  Object entries;
  if (!r.Members(entries, 0) || !r.AtEnd()) return std::nullopt;
  return entries;
}

}  // namespace SaveFile
