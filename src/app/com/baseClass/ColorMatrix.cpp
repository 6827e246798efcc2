/*
 * Fills the cells of a colour matrix for one effect at a time and flattens it for a filter. The
 * setters write cells instead of multiplying, so a later effect overwrites an earlier one:
 * contrast replaces the brightness offsets, for instance. To combine effects, build each in its
 * own matrix and join them with Multiply.
 */
#include "com/baseClass/ColorMatrix.hpp"

#include <cmath>

ColorMatrix::ColorMatrix() : DynamicMatrix(5, 5) { LoadIdentity(); }

void ColorMatrix::SetBrightnessMatrix(double value) {
  if (IsMissing()) return;
  for (int row = 0; row < 3; ++row) SetValue(row, 4, value);
}

void ColorMatrix::SetContrastMatrix(double value) {
  if (IsMissing()) return;
  for (int row = 0; row < 3; ++row) {
    SetValue(row, row, value / 127);
    // The offset keeps 63.5 fixed: a value of 254 doubles the channel and adds -63.5, while 127
    // changes nothing.
    SetValue(row, 4, 0.5 * (127 - value));
  }
}

void ColorMatrix::SetSaturationMatrix(double value) {
  if (IsMissing()) return;
  const double i = 1 - value;
  for (int row = 0; row < 3; ++row) {
    SetValue(row, 0, i * LUMINANCER);
    SetValue(row, 1, i * LUMINANCEG);
    SetValue(row, 2, i * LUMINANCEB);
    // Added after the grey weights are written, so each row still sums to 1 and greys stay grey.
    // At 0.5 the red row is 0.6543, 0.3047, 0.041.
    SetValue(row, row, GetValue(row, row) + value);
  }
}

void ColorMatrix::SetHueMatrix(double angle) {
  if (IsMissing()) return;
  LoadIdentity();
  // hueRotate of the colour-matrix filter (luminance weights 0.213, 0.715, 0.072).
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double hue[3][3] = {
      {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
      {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
      {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072},
  };
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) SetValue(r, col, hue[r][col]);
}

std::vector<double> ColorMatrix::GetFlatArray() const {
  std::vector<double> flat;
  if (IsMissing()) return flat;
  flat.reserve(20);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) flat.push_back(GetValue(row, col));
  return flat;
}
