/*
 * Matches queued downloads to the boxes waiting for them. Add queues an address and records a
 * pending entry, start runs the queue, and each finished item goes through onItemComplete to
 * serve, which fills the boxes waiting for that address. AddLocal bypasses the queue and only
 * records what it placed. Init and Clear both empty the queue and the lists, but Clear also gives
 * up the loader, after which Add and start do nothing.
 */
#include "loading/AsynLoader.hpp"

#include <cmath>

#include "rt/media/image_item.hpp"

AsynLoader::AsynLoader(uint32_t color) : color_(color), loader_(std::make_shared<rt::net::QueueLoader>("AsynLoader")) {
  rt::registerImageItem();
  loader_->addEventListener(rt::net::QueueLoader::kItemComplete, rt::Listener::of(this, &AsynLoader::onItemComplete));
}

AsynLoader::~AsynLoader() {
  if (loader_) {
    loader_->removeAllEventListeners();
    loader_->removeAll();
  }
}

void AsynLoader::Add(const std::string& url, Props props) {
  if (url.empty() || !loader_) return;
  // An address already queued is not added again; it only gains another pending entry, so one
  // download can fill several boxes.
  const bool known = loader_->isQueued(url);
  if (!known) {
    rt::net::ItemOptions options;
    options.id = props.id;
    options.type = props.type;
    if (!loader_->add(url, options)) return;
  }
  auto box = rt::make<Loadeffect>();
  if (props.UI) {
    if (props.ShowProgress) {
      props.UI->addChild(box);
      box->Start(color_);
    }
    // Also without a spinner, so that the picture later fits the placeholder.
    if (props.AutoScale) {
      const auto& ui = *props.UI;
      // The shorter side decides, and one scale serves both axes, so the picture area is not
      // stretched.
      double s = std::floor(std::min(ui.width(), ui.height()));
      if (ui.scaleX() > 1) s *= ui.scaleX();
      else if (ui.scaleX() < 1 && ui.scaleX() > 0) s /= ui.scaleX();
      box->setScaleX(s / Loadeffect::kSide);
      box->setScaleY(box->scaleX());
    }
  }
  pending_.push_back({url, std::move(props), box});
  // A finished item sends no further completion event for this entry, so it is served at once.
  if (known && loader_->state(url) == rt::net::ItemState::Loaded) {
    serve(url, url, "");
  }
}

void AsynLoader::start(int ThreadNum) {
  if (loader_) loader_->start(ThreadNum);
}

void AsynLoader::onItemComplete(rt::Event& event) {
  const auto* item = event.dataAs<rt::net::ItemEvent>();
  if (!item) return;
  // Content is fetched by id when the item has one, while boxes are matched by address.
  serve(item->address, item->id.empty() ? item->address : item->id, item->type);
}

void AsynLoader::serve(const std::string& address, const std::string& key, const std::string& type) {
  auto pixels = loader_->getContent<rt::PixelBuffer>(key);
  const bool picture = pixels && (type.empty() || type == "image");
  std::vector<Pending> served;
  // Matching entries move to a local list before any box is filled, so an Add or Init triggered
  // meanwhile cannot disturb the loop below.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.address != address) return false;
    served.push_back(std::move(p));
    return true;
  });
  for (auto& p : served) {
    if (!picture || !p.props.UI) continue;
    if (auto* drawn = dynamic_cast<rt::Sprite*>(p.props.UI.get())) drawn->graphics().clear();
    p.box->ReSetFull(pixels);
    p.props.UI->addChild(p.box);  // on top of the box's other children
  }
}

void AsynLoader::AddLocal(const std::shared_ptr<rt::DisplayObjectContainer>& pDo, const rt::DisplayObjectPtr& childDO,
                          double Scale) {
  if (!pDo || !childDO) return;
  double W = pDo->width(), H = pDo->height();
  const double sx = pDo->scaleX(), sy = pDo->scaleY();
  if (sx > 1) {
    W *= sx;
    H *= sy;
  } else if (sx < 1 && sx > 0 && sy > 0) {
    W /= sx;
    H /= sy;
  }
  // The longer side sets the size and the other follows through equal scales: a 200 x 100 child in
  // a 100 x 50 box at Scale 0.9 becomes 90 x 45.
  if (childDO->width() > childDO->height()) {
    W *= Scale;
    childDO->setWidth(W);
    childDO->setScaleY(childDO->scaleX());
  } else {
    H *= Scale;
    childDO->setHeight(H);
    childDO->setScaleX(childDO->scaleY());
  }
  if (Scale != 1) {
    childDO->setX(W * (1 - Scale) / 2);
    childDO->setY(H * (1 - Scale) / 2);
  }
  pDo->addChild(childDO);
  // The list holds the object itself but its box only weakly, so it keeps no box alive.
  placed_.push_back({pDo, childDO});
}

void AsynLoader::takeAllOff(bool forGood) {
  for (auto& p : pending_) {
    // Asks for the current parent, since the spinner may never have been added or may have been
    // moved.
    if (auto* parent = p.box->parent()) parent->removeChild(p.box.get());
    if (forGood) p.box->Clear();
    else p.box->Stop();
  }
  for (auto& p : placed_)
    if (auto* parent = p.object->parent()) parent->removeChild(p.object.get());
  pending_.clear();
  placed_.clear();
}

void AsynLoader::Init() {
  if (!loader_) return;
  // Loading stops before the entries go; the completion listener stays booked for the next Add.
  loader_->pause();
  loader_->removeAll();
  takeAllOff(false);
}

void AsynLoader::Clear() {
  takeAllOff(true);
  if (!loader_) return;
  loader_->removeAllEventListeners();
  loader_->pause();
  loader_->removeAll();
  // A null loader marks the end state, so calling Clear again is harmless.
  loader_.reset();
}
