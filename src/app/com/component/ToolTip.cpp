#include "com/component/ToolTip.hpp"

#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "com/data/GlobalData.hpp"

namespace {
constexpr double kFadeMs = 500;
constexpr double kPointerGap = 10;

rt::TextFormat defaultFormat(bool bold, double size) {
  rt::TextFormat f;
  f.font = "_sans";
  f.bold = bold;
  f.size = size;
  f.color = 0x333333;
  return f;
}
}  // namespace

ToolTip::ToolTip() : m_titleFormat(defaultFormat(true, 20)), m_contentFormat(defaultFormat(false, 14)) {
  setMouseEnabled(false);
  setMouseChildren(false);
  setButtonMode(false);
  setUseHandCursor(false);
}

ToolTip::~ToolTip() {
  if (m_timer) m_timer->stop();
  if (m_fade) m_fade->kill();
}

void ToolTip::titleFormat(rt::TextFormat f) {
  if (f.font.empty()) f.font = "_sans";
  m_titleFormat = std::move(f);
}

void ToolTip::contentFormat(rt::TextFormat f) {
  if (f.font.empty()) f.font = "_sans";
  m_contentFormat = std::move(f);
}

void ToolTip::align(const std::string& value) {
  if (std::string("right left center").find(value) == std::string::npos)
    throw std::invalid_argument("[object ToolTip] : Invalid Align Property, options are: 'right', 'left' & 'center'");
  std::string lower = value;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  m_align = lower;
}

bool ToolTip::isDeviceFont(const std::string& font) {
  return std::string("SimSun _sans _serif _typewriter").find(font) != std::string::npos;
}

std::shared_ptr<rt::TextField> ToolTip::makeField(const std::string& html, const rt::TextFormat& format) {
  // Device and embedded fonts both map to the package's font library here; the split only matters
  // on a device that ships its own glyphs.
  auto field = rt::make<rt::TextField>();
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setDefaultTextFormat(format);
  field->setMultiline(!m_autoSize);
  field->setWordWrap(!m_autoSize);
  if (!m_autoSize) field->setFieldSize(m_width - 2 * m_margin, field->fieldHeight());
  field->setAutoSize(rt::TextAutoSize::Left);
  field->setHtmlText(html);
  rt::TextFormatPatch whole;
  whole.font = format.font;
  whole.size = format.size;
  whole.color = format.color;
  whole.bold = format.bold;
  whole.italic = format.italic;
  whole.underline = format.underline;
  field->setTextFormat(whole);
  return field;
}

rt::Point ToolTip::pointer() const {
  return m_stage ? m_stage->pointer() : rt::Point{0, 0};
}

void ToolTip::show(const rt::DisplayObjectPtr& p, const std::string& title, const std::optional<std::string>& content) {
  if (!p) return;
  m_stage = p->stage() ? p->stage() : GlobalData::MainStage.get();
  if (!m_stage) return;
  m_parentObject = p;

  m_tf = makeField(title, m_titleFormat);
  if (m_autoSize) m_width = m_tf->textWidth() + 4 + 2 * m_margin;
  m_tf->setX(m_margin);
  m_tf->setY(m_margin);
  addChild(m_tf);
  if (content) {
    m_cf = makeField(*content, m_contentFormat);
    m_cf->setX(m_margin);
    m_cf->setY(height() + 5);
    if (m_autoSize) m_width = std::max(m_width, m_cf->textWidth() + 4 + 2 * m_margin);
    addChild(m_cf);
  }

  // In every alignment box offset + hook position = 0: the hook's tip stands under the pointer.
  if (m_align == "left") {
    m_offSet = -m_width + 3 * m_margin + m_hookSize;
    m_hookOffSet = m_width - 3 * m_margin - m_hookSize;
  } else if (m_align == "right") {
    m_offSet = -(3 * m_margin + m_hookSize);
    m_hookOffSet = 3 * m_margin + m_hookSize;
  } else {
    m_offSet = -m_width / 2;
    m_hookOffSet = m_width / 2;
  }

  drawBox();
  rt::GlowFilter glow;
  glow.color = 0x000000;
  glow.alpha = 0.2;
  glow.blurX = glow.blurY = 5;
  glow.strength = 1;
  setFilters({glow});

  const rt::Point at = pointer();
  setX(at.x + m_offSet);
  setY(at.y - height() - kPointerGap);
  setAlpha(0);
  m_stage->addChild(self());

  p->addEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
  addEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &ToolTip::follow));
  m_timer = std::make_shared<rt::Timer>(m_delay, 1);
  m_timer->addEventListener(rt::events::kTimerComplete, rt::Listener::of(this, &ToolTip::onDelayEnd));
  m_timer->start();
}

void ToolTip::drawBox() {
  rt::Rect texts = getBounds(this);
  const double w = m_width, h = texts.height + 2 * m_margin, r = m_cornerRadius;
  auto& g = graphics();
  g.clear();
  g.beginGradientFill(false, {{0, m_colors[0], 1}, {255, m_colors[1], 1}}, 0, 0, w, h, std::numbers::pi / 2);
  if (m_hook) {
    g.moveTo(r, 0);
    g.lineTo(w - r, 0);
    g.curveTo(w, 0, w, r);
    g.lineTo(w, h - r);
    g.curveTo(w, h, w - r, h);
    g.lineTo(m_hookOffSet + m_hookSize, h);
    g.lineTo(m_hookOffSet, h + m_hookSize);
    g.lineTo(m_hookOffSet - m_hookSize, h);
    g.lineTo(r, h);
    g.curveTo(0, h, 0, h - r);
    g.lineTo(0, r);
    g.curveTo(0, 0, r, 0);
  } else {
    g.drawRoundRect(0, 0, w, h, r, r);
  }
  g.endFill();
}

void ToolTip::follow(rt::Event&) {
  const rt::Point at = pointer();
  double tx = at.x + m_offSet;
  double ty = at.y - height() - kPointerGap;
  const double stageWidth = m_stage ? m_stage->stageWidth() : GlobalData::stageWidth;
  if (tx + m_width > stageWidth) tx = stageWidth - m_width;
  if (tx < 0) tx = 0;
  if (ty < 0) ty = 0;
  setX(x() + (tx - x()) / 3);
  setY(y() + (ty - y()) / 3);
}

void ToolTip::onLeave(rt::Event&) { hide(); }

void ToolTip::onDelayEnd(rt::Event&) { fadeTo(1, false); }

void ToolTip::hide() {
  if (m_timer) m_timer->reset();  // a pending fade-in must not start
  fadeTo(0, true);
}

void ToolTip::fadeTo(double target, bool thenRemove) {
  if (m_fade) m_fade->kill();
  rt::tween::Options o;
  o.ease = rt::tween::ease::quintOut;
  if (thenRemove) {
    o.onComplete = guard_.wrap([this] {
      auto keep = self();  // cleaning up may drop the last owner
      cleanUp();
    });
  }
  m_fade = rt::tween::Tween::to(self(), kFadeMs, {{rt::tween::Prop::Alpha, target}}, std::move(o));
}

void ToolTip::cleanUp() {
  if (auto p = m_parentObject.lock()) p->removeEventListener(rt::events::kRollOut, rt::Listener::of(this, &ToolTip::onLeave));
  removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &ToolTip::follow));
  setFilters({});
  if (m_tf) removeChild(m_tf);
  if (m_cf) removeChild(m_cf);
  m_tf.reset();
  m_cf.reset();
  graphics().clear();
  if (auto* parent = this->parent()) parent->removeChild(this);
  m_stage = nullptr;
}
