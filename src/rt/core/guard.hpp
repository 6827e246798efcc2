#pragma once
// Callbacks that may arrive after their owner has closed or gone (a reply, a timer, a sound
// completion, another screen's answer) go out wrapped by the owner's Guard. revoke() disconnects
// every callback handed out so far at once, and so does the guard's end; a disconnected callback
// is called and does nothing. Callbacks wrapped after a revoke are live again, so an owner that
// reopens keeps one guard.
//
//   rt::Guard guard_;                                   // a member of the owner
//   loop.schedule(at, guard_.wrap([this] { onTime(); }));
//   guard_.revoke();                                    // on close: onTime never runs
#include <memory>
#include <utility>

namespace rt {

class Guard {
 public:
  Guard() = default;
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  // fn, run only while the guard has not been revoked or destroyed since it was wrapped.
  template <class F>
  auto wrap(F fn) const {
    return [token = watch(), fn = std::move(fn)](auto&&... args) mutable {
      if (!token.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  // Expires on the next revoke or the guard's end: for code that must notice its owner went while
  // it called out.
  std::weak_ptr<const void> watch() const { return token_; }

  void revoke() { token_ = std::make_shared<const char>(0); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<const char>(0);
};

}  // namespace rt
