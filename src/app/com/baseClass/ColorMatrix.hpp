#pragma once
// The 5 x 5 colour matrix behind a colour-matrix display filter. Rows 0..3 are the red, green,
// blue and alpha outputs, columns 0..3 the inputs and column 4 the offset. Starts as the identity.
#include <vector>

#include "com/baseClass/DynamicMatrix.hpp"

class ColorMatrix : public DynamicMatrix {
 public:
  static constexpr double LUMINANCER = 0.3086;
  static constexpr double LUMINANCEG = 0.6094;
  static constexpr double LUMINANCEB = 0.082;

  ColorMatrix();

  void SetBrightnessMatrix(double value);  // offsets of red, green, blue
  void SetContrastMatrix(double value);    // value / 127 on the colour diagonal
  void SetSaturationMatrix(double value);  // 0 greys, 1 leaves the colours
  void SetHueMatrix(double angle);         // rotation in radians; resets the rest to identity

  // Rows 0..3, columns 0..4 in row order: the filter's 20 values. Empty on a missing matrix.
  std::vector<double> GetFlatArray() const;
};
