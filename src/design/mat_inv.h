#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orvane {

// A square matrix of order n (2..10) in rows 1..n, columns 1..n, with
// columns n+1..2n as the inversion's work space. Stored 0-based: row i and
// column j of the algorithm are element [i-1][j-1].
inline constexpr int kMatrixRows = 10;
using AugmentedMatrix = std::array<std::array<double, 2 * kMatrixRows>, kMatrixRows>;

// Vectors for MultiplyMatrixVector: entries 1..n stored at [0..n-1].
using MatrixVector = std::array<double, kMatrixRows>;

// Gauss-Jordan inversion in place with full pivoting (first element of
// largest magnitude in row-major order). Gives the determinant, with the
// inverse standing in columns 1..n and again in n+1..2n; nothing when a pivot
// search met only exact zeros (NaN entries count as zero too), the matrix
// then holding intermediate values.
std::optional<double> InvertMatrix(AugmentedMatrix& matrix, std::uint16_t n);

// result[i] = sum over j of matrix[i][j] * vector[j], i, j = 1..n; entries of
// the result above n are 0.
MatrixVector MultiplyMatrixVector(const AugmentedMatrix& matrix, const MatrixVector& vector,
                                  std::uint16_t n);

}  // namespace orvane
