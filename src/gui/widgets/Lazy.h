#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A window made the first time it is wanted. Making every dialog before the board shows
// cost start-up time and memory for windows most sessions never open.
template <class T>
class Lazy {
 public:
  using Make = std::function<std::unique_ptr<T>()>;
  explicit Lazy(Make make) : m_make(std::move(make)) {}
  Lazy(const Lazy&) = delete;
  Lazy& operator=(const Lazy&) = delete;

  T& get() {
    if (!m_made) {
      m_made = m_make();
      // Moved out first: a step may want the window itself.
      auto steps = std::move(m_whenMade);
      m_whenMade.clear();
      for (auto& step : steps) step(*m_made);
    }
    return *m_made;
  }
  T& operator*() { return get(); }
  T* operator->() { return &get(); }
  // The window if it was made, without making it.
  T* ifMade() const { return m_made.get(); }
  // Runs `step` on the window once it is made (at once if it is).
  void whenMade(std::function<void(T&)> step) {
    if (m_made)
      step(*m_made);
    else
      m_whenMade.push_back(std::move(step));
  }

 private:
  Make m_make;
  std::unique_ptr<T> m_made;
  std::vector<std::function<void(T&)>> m_whenMade;
};
