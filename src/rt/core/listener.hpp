#pragma once
// A listener with an identity that can be compared, so that adding the same
// (target, type, listener) twice books it once and removing an unknown one is a no-op.
// std::function alone cannot be compared; a Listener carries a key beside it.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>

namespace rt {

class Event;

class Listener {
 public:
  Listener() = default;

  // obj->fn(event): identity is (obj, fn).
  template <class T, class E>
  static Listener of(T* obj, void (T::*fn)(E&)) {
    Listener l;
    l.call_ = [obj, fn](Event& e) { (obj->*fn)(static_cast<E&>(e)); };
    l.key_ = std::make_shared<KeyImpl<T*, decltype(fn)>>(std::make_tuple(obj, fn));
    return l;
  }

  // obj->fn(event, args...): a bound callback with extra arguments; identity includes the arguments.
  template <class T, class E, class... P, class... A>
  static Listener bound(T* obj, void (T::*fn)(E&, P...), A&&... args) {
    Listener l;
    auto tup = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...);
    l.call_ = [obj, fn, tup](Event& e) {
      std::apply([&](auto const&... a) { (obj->*fn)(static_cast<E&>(e), a...); }, tup);
    };
    l.key_ = std::make_shared<KeyImpl<T*, decltype(fn), decltype(tup)>>(std::make_tuple(obj, fn, tup));
    return l;
  }

  // A free callable under an explicit key: two listeners with the same owner and name are the same.
  static Listener keyed(const void* owner, std::string name, std::function<void(Event&)> fn) {
    Listener l;
    l.call_ = std::move(fn);
    l.key_ = std::make_shared<KeyImpl<const void*, std::string>>(std::make_tuple(owner, std::move(name)));
    return l;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(Event& e) const { call_(e); }

  friend bool operator==(const Listener& a, const Listener& b) {
    if (a.key_ == b.key_) return true;
    if (!a.key_ || !b.key_) return false;
    return a.key_->equals(*b.key_);
  }

 private:
  struct Key {
    virtual ~Key() = default;
    virtual bool equals(const Key& other) const = 0;
  };
  template <class... V>
  struct KeyImpl final : Key {
    explicit KeyImpl(std::tuple<V...> v) : value(std::move(v)) {}
    bool equals(const Key& other) const override {
      auto* o = dynamic_cast<const KeyImpl*>(&other);
      return o && o->value == value;
    }
    std::tuple<V...> value;
  };

  std::function<void(Event&)> call_;
  std::shared_ptr<const Key> key_;
};

}  // namespace rt
