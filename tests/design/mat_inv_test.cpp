#include "design/mat_inv.h"

#include <vector>

#include <gtest/gtest.h>

namespace orvane {
namespace {

AugmentedMatrix MakeMatrix(const std::vector<std::vector<double>>& rows) {
    AugmentedMatrix m{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) m[i][j] = rows[i][j];
    }
    return m;
}

struct InverseCase {
    const char* name;
    std::vector<std::vector<double>> matrix;
    std::vector<std::vector<double>> inverse;
    double determinant;
};

TEST(InvertMatrix, InvertsWithDeterminantAndKeepsTheInverseInBothHalves) {
    const InverseCase cases[] = {
        // The first pivot is the 1 at row 1, column 2: the rows are unscrambled.
        {"swap", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, -1.0},
        {"diagonal", {{-3, 0}, {0, 2}}, {{-1.0 / 3, 0}, {0, 0.5}}, -6.0},
        {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1.0},
        // Pivots off the diagonal in a cycle (rows 1, 2, 3 on columns 2, 3, 1).
        {"cycle", {{0, 2, 0}, {0, 0, 4}, {5, 0, 0}}, {{0, 0, 0.2}, {0.5, 0, 0}, {0, 0.25, 0}}, 40.0},
        {"full", {{4, 7, 2}, {3, 6, 1}, {2, 5, 3}},
         {{13.0 / 9, -11.0 / 9, -5.0 / 9}, {-7.0 / 9, 8.0 / 9, 2.0 / 9}, {1.0 / 3, -2.0 / 3, 1.0 / 3}},
         9.0},
    };
    for (const InverseCase& c : cases) {
        AugmentedMatrix m = MakeMatrix(c.matrix);
        m[0][19] = 123.0;  // beyond 2n: must not be touched
        const auto n = static_cast<std::uint16_t>(c.matrix.size());
        const std::optional<double> det = InvertMatrix(m, n);
        ASSERT_TRUE(det) << c.name;
        EXPECT_NEAR(*det, c.determinant, 1e-12) << c.name;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                EXPECT_NEAR(m[i][j], c.inverse[i][j], 1e-12) << c.name << " " << i << "," << j;
                EXPECT_EQ(m[i][j], m[i][n + j]) << c.name << " " << i << "," << j;
            }
        }
        EXPECT_EQ(m[0][19], 123.0) << c.name;
    }
}

TEST(InvertMatrix, ReportsASingularMatrix) {
    for (const auto& rows : {std::vector<std::vector<double>>{{1, 2}, {0, 0}},
                             std::vector<std::vector<double>>{{1, 2}, {2, 4}}}) {
        AugmentedMatrix m = MakeMatrix(rows);
        EXPECT_FALSE(InvertMatrix(m, static_cast<std::uint16_t>(rows.size())));
    }
}

TEST(MultiplyMatrixVector, MultipliesAndLeavesZeroAboveN) {
    const AugmentedMatrix m = MakeMatrix({{1, 2}, {3, 4}});
    MatrixVector v{};
    v[0] = 1;
    v[1] = 1;
    const MatrixVector result = MultiplyMatrixVector(m, v, 2);
    EXPECT_EQ(result[0], 3.0);
    EXPECT_EQ(result[1], 7.0);
    for (int i = 2; i < kMatrixRows; ++i) EXPECT_EQ(result[i], 0.0);
}

}  // namespace
}  // namespace orvane
