#pragma once
// ForEach over any sequence, with or without the element's index.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Client::MapEditor::Extensions {

template <class Seq, class F>
void ForEach(Seq&& sequence, F&& action) {
  if constexpr (std::is_invocable_v<F&, decltype(*std::begin(sequence)), size_t>) {
    size_t index = 0;
    for (auto&& e : sequence) action(e, index++);
  } else {
    for (auto&& e : sequence) action(e);
  }
}

}  // namespace Client::MapEditor::Extensions
