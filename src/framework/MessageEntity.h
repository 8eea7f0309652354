#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bs {

// Arguments of a message or event, in the order the sender lists them.
using ObjectList = std::vector<std::any>;

// The payload of one dispatch, shared read-only by every listener of it.
class MessageEntity {
 public:
  // Value stays absent when the argument list is empty; listeners test for that.
  MessageEntity(std::optional<std::string> key, ObjectList value) : Key(std::move(key)) {
    if (!value.empty()) Value = std::move(value);
  }

  // No key, these arguments: how every sender in the game builds it.
  template <class... T>
  static MessageEntity Of(T&&... args) {
    ObjectList value;
    value.reserve(sizeof...(T));
    (value.emplace_back(std::forward<T>(args)), ...);
    return MessageEntity(std::nullopt, std::move(value));
  }

  // Argument `index` if it is present and holds a T, else nullptr.
  template <class T>
  const T* Arg(std::size_t index) const {
    if (!Value || index >= Value->size()) return nullptr;
    return std::any_cast<T>(&(*Value)[index]);
  }

  std::optional<std::string> Key;
  std::optional<ObjectList> Value;
};

}  // namespace bs
