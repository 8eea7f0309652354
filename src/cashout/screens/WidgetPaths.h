#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace bs {

// A row's or a view's widget fields, each named in the template by a node path under the field's
// own name: Configure reads every path, Bind (in Awake, once the nodes exist) sets every field to
// its node, or to that node's component of the field's type (nullptr when it has none). One list
// serves both steps, so no field is read without being bound.
class WidgetPaths {
 public:
  // `field` must live as long as this list (a member of the same component).
  template <class T>
  void Add(std::string_view key, T*& field) {
    entries_.push_back({key, NodeRef{}, &field, [](const NodeRef& ref, void* out) {
                          if constexpr (std::is_same_v<T, Node>) {
                            *static_cast<Node**>(out) = ref.Get();
                          } else {
                            Node* n = ref.Get();
                            *static_cast<T**>(out) = n ? n->GetComponent<T>() : nullptr;
                          }
                        }});
  }

  void Configure(Properties& p) {
    for (Entry& entry : entries_) p.Get(entry.key, entry.ref);
  }

  void Bind() const {
    for (const Entry& entry : entries_) entry.bind(entry.ref, entry.field);
  }

 private:
  struct Entry {
    std::string_view key;
    NodeRef ref;
    void* field;
    void (*bind)(const NodeRef&, void*);
  };
  std::vector<Entry> entries_;
};

}  // namespace bs
