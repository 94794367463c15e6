#include "design/mat_inv.h"

#include <cmath>

namespace orvane {

namespace {

bool Contains(const int* list, int count, int value) {
    for (int k = 0; k < count; ++k) {
        if (list[k] == value) return true;
    }
    return false;
}

}  // namespace

// Gauss-Jordan elimination on the matrix with the identity appended. The
// pivot is left where it was found rather than moved to the diagonal, so the
// rows are put back in order afterwards (the unscramble step).
std::optional<double> InvertMatrix(AugmentedMatrix& matrix, std::uint16_t n) {
    if (n > kMatrixRows) n = kMatrixRows;
    const int size = n;
    const int width = 2 * size;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) matrix[i][size + j] = (i == j) ? 1.0 : 0.0;
    }
    double determinant = 1.0;

    int pivotRow[kMatrixRows] = {};
    int pivotCol[kMatrixRows] = {};
    for (int k = 0; k < size; ++k) {
        // First element of largest magnitude in row-major order among the
        // rows and columns not yet used; a NaN never beats a candidate.
        double big = 0.0;
        for (int i = 0; i < size; ++i) {
            if (Contains(pivotRow, k, i)) continue;
            for (int j = 0; j < size; ++j) {
                if (Contains(pivotCol, k, j)) continue;
                if (std::fabs(matrix[i][j]) > std::fabs(big)) {
                    big = matrix[i][j];
                    pivotRow[k] = i;
                    pivotCol[k] = j;
                }
            }
        }
        if (big == 0.0) return std::nullopt;
        determinant *= big;

        const int pr = pivotRow[k];
        const int pc = pivotCol[k];
        for (int c = 0; c < width; ++c) matrix[pr][c] /= big;
        for (int i = 0; i < size; ++i) {
            if (i == pr) continue;
            const double factor = matrix[i][pc];
            for (int c = 0; c < width; ++c) matrix[i][c] -= matrix[pr][c] * factor;
        }
    }

    for (int m = 0; m < size - 1; ++m) {
        const int pr = pivotRow[m];
        const int pc = pivotCol[m];
        if (pr == pc) continue;
        determinant = -determinant;
        for (int c = 0; c < width; ++c) {
            const double t = matrix[pr][c];
            matrix[pr][c] = matrix[pc][c];
            matrix[pc][c] = t;
        }
        for (int p = m + 1; p < size; ++p) {
            if (pivotRow[p] == pc) pivotRow[p] = pr;
        }
    }

    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) matrix[i][j] = matrix[i][size + j];
    }
    return determinant;
}

MatrixVector MultiplyMatrixVector(const AugmentedMatrix& matrix, const MatrixVector& vector,
                                  std::uint16_t n) {
    MatrixVector result{};
    if (n > kMatrixRows) n = kMatrixRows;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j) sum += matrix[i][j] * vector[j];
        result[i] = sum;
    }
    return result;
}

}  // namespace orvane
