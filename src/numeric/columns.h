#pragma once

// The sweeps work many listening points at once. Each quantity of every point
// sits in a column of its own, so the arithmetic runs down a column with no
// library call in between (the compiler pairs it in vector registers, and no
// live value has to be saved around a call), and each library function is
// called in a loop of its own. Every point's value is worked with the same
// operations in the same order as one point alone, so it is the same to the
// last bit whatever the number of points.
#include <array>

#include "numeric/complex.h"

// A function that runs column loops is worth compiling twice: four points
// wide for processors with AVX2 and two wide for any x86-64, the loader
// choosing one at start-up. AVX2 alone does not enable fused multiply-add,
// so both versions round every operation alike and give the same bits. The
// column helpers a kernel calls are inlined into it, so they are compiled
// with it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(ORVANE_ONE_KERNEL)
#define ORVANE_COLUMN_KERNEL __attribute__((target_clones("avx2", "default"), flatten))
#else
#define ORVANE_COLUMN_KERNEL __attribute__((flatten))
#endif

namespace orvane {

template <int N>
using Column = std::array<double, N>;

template <int N>
struct ComplexColumn {
    Column<N> re;
    Column<N> im;
    Complex At(int i) const { return Complex{re[i], im[i]}; }
    void Set(int i, Complex z) {
        re[i] = z.re;
        im[i] = z.im;
    }
};

template <int N>
ComplexColumn<N> ProductColumn(const ComplexColumn<N>& x, const ComplexColumn<N>& y) {
    ComplexColumn<N> product;
    for (int i = 0; i < N; ++i) product.Set(i, ComplexMul(x.At(i), y.At(i)));
    return product;
}

template <int N>
ComplexColumn<N> ScaleColumn(double k, const ComplexColumn<N>& z) {
    ComplexColumn<N> scaled;
    for (int i = 0; i < N; ++i) scaled.Set(i, ComplexScale(k, z.At(i)));
    return scaled;
}

template <int N>
ComplexColumn<N> ZeroColumn() {
    ComplexColumn<N> zero;
    zero.re.fill(0.0);
    zero.im.fill(0.0);
    return zero;
}

}  // namespace orvane
