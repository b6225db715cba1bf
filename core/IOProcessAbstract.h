#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/savefile/Value.h"

namespace Ostrelvane {

// One local file of the game: its payload is stored under its identifier ("SaveV1/Game"), which
// is both the file's name and the key inside it. Files are kept by the IOProcessManager's store.
class IOProcessAbstract {
 public:
  // A payload: a plain record that stores itself as an object tagged with its class name, so
  // that a file holding another class's payload is not taken for this one.
  class Data {
   public:
    virtual ~Data() = default;
    [[nodiscard]] virtual SaveFile::Value Encode() const = 0;
  };

  IOProcessAbstract(const IOProcessAbstract&) = delete;  // the manager owns each file object once
  IOProcessAbstract& operator=(const IOProcessAbstract&) = delete;
  virtual ~IOProcessAbstract() = default;

  // Saves GetData() now. False when there was nothing to save or the store could not write it
  // (logged; the previous file is kept).
  virtual bool Write();
  // Loads the file when it exists and hands its payload to LoadData. The callback, when given,
  // hears true when a payload of this file's class was taken, false otherwise: a missing file
  // (no log line), an unreadable one (one line from the store) or one without this file's
  // payload (one line here). In every false case the file object keeps what it held.
  virtual void Read(const std::function<void(bool)>& callback = {});
  virtual void Delete();

  [[nodiscard]] const std::string& Identifier() const noexcept { return _identifier; }

 protected:
  explicit IOProcessAbstract(std::string_view name);

  [[nodiscard]] virtual const Data* GetData() = 0;
  // Takes a stored payload; false, changing nothing, when it is not of this file's class.
  [[nodiscard]] virtual bool LoadData(const SaveFile::Value& stored) = 0;

  // The members of a payload stored as `className`, or null for anything else.
  [[nodiscard]] static const SaveFile::Object* PayloadOf(const SaveFile::Value& stored,
                                                         std::string_view className);
  [[nodiscard]] static SaveFile::Object NewPayload(std::string_view className);
  // The member `key` when it holds a T, else the fallback (an older or newer file may lack it).
  template <typename T>
  [[nodiscard]] static T Field(const SaveFile::Object& payload, std::string_view key, T fallback) {
    auto it = payload.find(key);
    if (it == payload.end()) return fallback;
    const T* typed = it->second.template Get<T>();
    return typed != nullptr ? *typed : fallback;
  }

  std::string _identifier;
};

}  // namespace Ostrelvane
