#pragma once
// Fills placeholder boxes with pictures fetched in the background, two at a time, each behind a
// spinner in its box; also fits an object already at hand into a box. Uses the platform's queue
// directly (no progress clip, no unscrambling).
#include <memory>
#include <string>
#include <vector>

#include "loading/Loadeffect.hpp"
#include "rt/display/display_object.hpp"
#include "rt/net/queue_loader.hpp"

// What AsynLoader::Add reads besides the queue's own id and type.
struct AsynLoaderProps {
  std::string id;
  std::string type;  // "" = by the address's extension
  std::shared_ptr<rt::DisplayObjectContainer> UI;  // the placeholder box
  bool ShowProgress = true;
  bool AutoScale = true;
};

class AsynLoader {
 public:
  using Props = AsynLoaderProps;

  explicit AsynLoader(uint32_t color = 0xFFFFFF);
  ~AsynLoader();
  AsynLoader(const AsynLoader&) = delete;
  AsynLoader& operator=(const AsynLoader&) = delete;

  void Add(const std::string& url, Props props = {});
  void start(int ThreadNum = 2);
  void AddLocal(const std::shared_ptr<rt::DisplayObjectContainer>& pDo, const rt::DisplayObjectPtr& childDO,
                double Scale = 0.9);
  // Empties everything and stays usable.
  void Init();
  // Empties everything for good.
  void Clear();

  std::size_t pendingCount() const { return pending_.size(); }
  std::size_t placedCount() const { return placed_.size(); }
  rt::net::QueueLoader* queue() const { return loader_.get(); }

 private:
  struct Pending {
    std::string address;
    Props props;
    std::shared_ptr<Loadeffect> box;
  };
  struct Placed {
    std::weak_ptr<rt::DisplayObjectContainer> box;
    rt::DisplayObjectPtr object;
  };

  void onItemComplete(rt::Event& event);
  void serve(const std::string& address, const std::string& key, const std::string& type);
  void takeAllOff(bool forGood);

  uint32_t color_;
  std::shared_ptr<rt::net::QueueLoader> loader_;
  std::vector<Pending> pending_;
  std::vector<Placed> placed_;
};
