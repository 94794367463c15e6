// The active crossover's files, read back as a DSP engine would read them and
// checked against computations of the test's own: the bilinear transform of
// each factor done by substitution, the FIR's spectrum by a direct DFT.

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "designfile/design_file.h"
#include "files/whole_file.h"
#include "network/design_sections.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Cx = std::complex<double>;
constexpr double kPi = std::numbers::pi;

std::string LayoutPath(const std::string& name) {
    return std::string(ORVANE_SOURCE_DIR) + "/tests/support/layouts/" + name;
}

struct Tool {
    test::TempFolder folder{"orvane-dsp-test"};
    int Run(const std::string& args) const {
        const std::string command = "cd " + folder.path.string() + " && " + ORVANE_BINARY_DIR +
                                    "/orvane-export " + args + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& name) const {
        return files::ReadWholeFile(folder.path / name).text.value_or("(none)");
    }
};

// b0 b1 b2 a1 a2 of one stage, a0 = 1.
using Coefficients = std::array<double, 5>;
using Stages = std::map<std::string, std::vector<Coefficients>>;

Stages ReadCsv(const std::string& text) {
    Stages stages;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("way,", 0) == 0) continue;
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream cells(line);
        std::string way;
        int stage = 0;
        Coefficients c{};
        cells >> way >> stage >> c[0] >> c[1] >> c[2] >> c[3] >> c[4];
        stages[way].push_back(c);
    }
    return stages;
}

Cx DigitalResponse(const std::vector<Coefficients>& stages, double f, double rate) {
    const Cx z1 = std::polar(1.0, -2.0 * kPi * f / rate);
    Cx h = 1.0;
    for (const Coefficients& c : stages) {
        h *= (c[0] + c[1] * z1 + c[2] * z1 * z1) / (1.0 + c[3] * z1 + c[4] * z1 * z1);
    }
    return h;
}

// The roots of c[0] x^n + ... + c[n] by Newton's method with deflation: a
// method of the test's own, not the export's.
std::vector<Cx> Roots(std::vector<double> c) {
    std::vector<Cx> poly(c.begin(), c.end());
    std::vector<Cx> roots;
    while (poly.size() > 1) {
        Cx x(-0.3, 0.7);
        for (int i = 0; i < 200; ++i) {
            Cx p = 0.0, dp = 0.0;
            for (const Cx& a : poly) {
                dp = dp * x + p;
                p = p * x + a;
            }
            if (std::abs(dp) == 0.0) break;
            x -= p / dp;
        }
        roots.push_back(x);
        std::vector<Cx> quotient;  // synthetic division by (x - root)
        Cx carry = 0.0;
        for (std::size_t k = 0; k + 1 < poly.size(); ++k) {
            carry = carry * x + poly[k];
            quotient.push_back(carry);
        }
        poly = quotient;
    }
    return roots;
}

// One analog pole factor's digital value at f: each root's own factor
// (x - r) taken at the frequency the bilinear transform, prewarped at that
// factor's natural frequency, maps f onto. A conjugate pair shares its
// natural frequency |r| wc, so each root of the pair may be warped alone.
Cx PrewarpedFactor(const network::PoleFactor& pole, double f, double rate) {
    std::vector<double> c(pole.coefficients.begin(), pole.coefficients.begin() + pole.degree + 1);
    Cx h = 1.0 / c[0];
    for (const Cx& r : Roots(c)) {
        const double w0 = pole.highPass ? 2 * kPi * pole.cornerHz / std::abs(r)
                                        : 2 * kPi * pole.cornerHz * std::abs(r);
        const double k = w0 / std::tan(w0 / rate / 2.0);
        const double warped = k * std::tan(kPi * f / rate);  // rad/s
        const double wc = 2 * kPi * pole.cornerHz;
        const Cx x = pole.highPass ? Cx(0.0, -wc / warped) : Cx(0.0, warped / wc);
        h /= (x - r);
    }
    return h;
}

Cx PrewarpedSection(const network::SectionFunction& s, double f, double rate) {
    Cx h = s.gain;
    for (const auto& pole : s.factors) h *= PrewarpedFactor(pole, f, rate);
    return h;
}

double Db(Cx h) { return 20.0 * std::log10(std::abs(h)); }

std::vector<double> LogGrid(double from, double to, int perOctave) {
    std::vector<double> grid;
    for (double f = from; f <= to * 1.0000001; f *= std::exp2(1.0 / perOctave)) grid.push_back(f);
    return grid;
}

std::map<std::string, network::SectionFunction> AnalogSections(const std::string& layout) {
    const auto read = designfile::LoadDesignFile(LayoutPath(layout), {});
    EXPECT_TRUE(read.design.has_value()) << read.error;
    std::map<std::string, network::SectionFunction> sections;
    for (const auto& s : network::DesignSections(*read.design)) {
        std::string name(network::DriverName(s.driver));
        name[0] = static_cast<char>(std::tolower(name[0]));
        sections[name] = s.function;
    }
    return sections;
}

double LowestLowPassCorner(const network::SectionFunction& s) {
    double corner = 1e300;
    for (const auto& pole : s.factors) {
        if (!pole.highPass) corner = std::min(corner, pole.cornerHz);
    }
    return corner;
}

constexpr double kRate = 48000.0;
const char* const kLayouts[] = {"builtin.toml", "two-way-all-pass.toml"};

TEST(DspExport, WrittenCoefficientsAreThePrewarpedBilinearTransformOfEachFactor) {
    for (const char* layout : kLayouts) {
        SCOPED_TRACE(layout);
        Tool tool;
        ASSERT_EQ(tool.Run(LayoutPath(layout) + " --dsp csv --out dsp"), 0) << tool.Text("stderr");
        const std::string csv = tool.Text("dsp/biquads.csv");
        const Stages stages = ReadCsv(csv);
        const auto analog = AnalogSections(layout);
        ASSERT_EQ(stages.size(), analog.size());
        for (const auto& [way, section] : analog) {
            SCOPED_TRACE(way);
            const auto& written = stages.at(way);
            double peak = -1e300;
            for (double f : LogGrid(10, 20000, 24)) peak = std::max(peak, Db(PrewarpedSection(section, f, kRate)));
            for (double f : LogGrid(10, 20000, 24)) {
                const double expected = Db(PrewarpedSection(section, f, kRate));
                if (expected < peak - 100.0) continue;
                EXPECT_NEAR(Db(DigitalResponse(written, f, kRate)), expected, 0.01) << f;
            }
            // Below its corner a low-pass follows its analog section.
            if (way == "woofer") {
                for (double f : LogGrid(10, LowestLowPassCorner(section), 24)) {
                    const Cx h = DigitalResponse(written, f, kRate);
                    const Cx a = network::SectionResponse(section, f);
                    EXPECT_NEAR(Db(h), Db(a), 0.1) << f;
                    EXPECT_LT(std::abs(std::arg(h / a)) * 180 / kPi, 1.0) << f;
                }
            }
            // The departure the header states is the one found here.
            const std::string tag = "# " + way + " (";
            const auto at = csv.find("departs", csv.find(tag));
            ASSERT_NE(at, std::string::npos);
            double upTo = 0, levelDb = 0, levelAt = 0, phaseDeg = 0, phaseAt = 0;
            ASSERT_EQ(std::sscanf(csv.c_str() + at,
                                  "departs from the analog section up to %lf Hz by at most %lf dB "
                                  "(at %lf Hz) and %lf degrees (at %lf Hz)",
                                  &upTo, &levelDb, &levelAt, &phaseDeg, &phaseAt),
                      5);
            double analogPeak = -1e300;
            std::vector<double> band;
            for (int k = 0;; ++k) {
                const double f = 10.0 * std::exp2(k / 48.0);
                if (f > 20000.0) break;
                band.push_back(f);
            }
            band.push_back(20000.0);
            for (double f : band) analogPeak = std::max(analogPeak, Db(network::SectionResponse(section, f)));
            double largestDb = 0, largestDeg = 0;
            for (double f : band) {
                const Cx a = network::SectionResponse(section, f);
                if (Db(a) < analogPeak - 60.0) continue;
                const Cx h = DigitalResponse(written, f, kRate);
                largestDb = std::max(largestDb, std::abs(Db(h) - Db(a)));
                largestDeg = std::max(largestDeg, std::abs(std::arg(h / a)) * 180 / kPi);
            }
            EXPECT_EQ(upTo, 20000.0);
            EXPECT_NEAR(levelDb, largestDb, 0.0006);
            EXPECT_NEAR(phaseDeg, largestDeg, 0.006);
        }
    }
}

TEST(DspExport, FourthOrderHighPassAtThreeKilohertzDepartsSixteenDegreesAtTwentyKilohertz) {
    // x^4 + 2 sqrt2 x^3 + 4 x^2 + 2 sqrt2 x + 1 = (x^2 + sqrt2 x + 1)^2.
    Tool tool;
    ASSERT_EQ(tool.Run(LayoutPath("two-way-all-pass.toml") +
                       " --set two_way.frequency=3000 --dsp csv --out dsp"),
              0)
        << tool.Text("stderr");
    const auto tweeter = ReadCsv(tool.Text("dsp/biquads.csv")).at("tweeter");
    network::SectionFunction lr4;
    const double r2 = std::sqrt(2.0);
    lr4.factors.push_back({{1, 2 * r2, 4, 2 * r2, 1}, 4, 3000.0, true});
    const Cx h = DigitalResponse(tweeter, 20000, kRate);
    const Cx a = network::SectionResponse(lr4, 20000);
    EXPECT_NEAR(std::abs(std::arg(h / a)) * 180 / kPi, 16.0, 1.0);
}

// The samples of a mono 32-bit float WAV, read by the test's own reader.
std::vector<float> WavSamples(const std::string& bytes, std::uint32_t& rate) {
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    std::vector<float> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            EXPECT_EQ(u32(at + 8) & 0xFFFF, 3u);          // IEEE float
            EXPECT_EQ(u32(at + 8) >> 16, 1u);             // mono
            rate = u32(at + 12);
            EXPECT_EQ(u32(at + 20) >> 16, 32u);           // bits a sample
        }
        if (id == "data") {
            samples.resize(size / 4);
            std::memcpy(samples.data(), bytes.data() + at + 8, size);
        }
        at += 8 + size;
    }
    return samples;
}

Cx Dft(const std::vector<float>& taps, double f, double rate) {
    Cx sum = 0.0;
    const Cx step = std::polar(1.0, -2.0 * kPi * f / rate);
    Cx w = 1.0;
    for (const float t : taps) {
        sum += static_cast<double>(t) * w;
        w *= step;
    }
    return sum;
}

TEST(DspExport, FirSpectrumFollowsEachWayWhereItIsWithinSixtyDecibels) {
    for (const char* phase : {"minimum", "linear"}) {
        SCOPED_TRACE(phase);
        Tool tool;
        ASSERT_EQ(tool.Run(LayoutPath("builtin.toml") + " --dsp fir --fir-length 8192 --fir-phase " +
                           phase + " --out fir"),
                  0)
            << tool.Text("stderr");
        for (const auto& [way, section] : AnalogSections("builtin.toml")) {
            SCOPED_TRACE(way);
            std::uint32_t rate = 0;
            const std::vector<float> taps = WavSamples(tool.Text("fir/fir-" + way + ".wav"), rate);
            ASSERT_EQ(rate, 48000u);
            ASSERT_EQ(taps.size(), 8192u);
            double peak = -1e300;
            const auto grid = LogGrid(20, 20000, 12);
            for (double f : grid) peak = std::max(peak, Db(network::SectionResponse(section, f)));
            for (double f : grid) {
                const double expected = Db(network::SectionResponse(section, f));
                if (expected < peak - 60.0) continue;
                EXPECT_NEAR(Db(Dft(taps, f, rate)), expected, 0.1) << f;
            }
        }
    }
}

TEST(DspExport, EngineConfigurationsReadBackToTheSameCoefficients) {
    Tool tool;
    const std::string design = LayoutPath("builtin.toml");
    ASSERT_EQ(tool.Run(design + " --dsp csv --out csv"), 0) << tool.Text("stderr");
    ASSERT_EQ(tool.Run(design + " --dsp camilladsp --channels 2 --out yml"), 0) << tool.Text("stderr");
    ASSERT_EQ(tool.Run(design + " --dsp apo --out apo"), 0) << tool.Text("stderr");
    const Stages csv = ReadCsv(tool.Text("csv/biquads.csv"));

    const YAML::Node config = YAML::Load(tool.Text("yml/camilladsp.yml"));
    EXPECT_EQ(config["devices"]["samplerate"].as<int>(), 48000);
    EXPECT_EQ(config["mixers"]["split"]["channels"]["in"].as<int>(), 2);
    EXPECT_EQ(config["mixers"]["split"]["channels"]["out"].as<int>(), 6);
    const YAML::Node pipeline = config["pipeline"];
    ASSERT_EQ(pipeline.size(), 7u);  // the mixer, then three ways a speaker
    for (int speaker = 0; speaker < 2; ++speaker) {
        int step = 1 + 3 * speaker;
        for (const char* way : {"woofer", "midrange", "tweeter"}) {
            const YAML::Node names = pipeline[step]["names"];
            EXPECT_EQ(pipeline[step]["channel"].as<int>(), step - 1);
            for (std::size_t k = 0; k < csv.at(way).size(); ++k) {
                const YAML::Node p = config["filters"][names[k].as<std::string>()]["parameters"];
                const Coefficients& c = csv.at(way)[k];
                EXPECT_EQ(p["b0"].as<double>(), c[0]);
                EXPECT_EQ(p["b1"].as<double>(), c[1]);
                EXPECT_EQ(p["b2"].as<double>(), c[2]);
                EXPECT_EQ(p["a1"].as<double>(), c[3]);
                EXPECT_EQ(p["a2"].as<double>(), c[4]);
            }
            ++step;
        }
    }

    // APO: the stages of each channel, in the order of the ways.
    std::istringstream apo(tool.Text("apo/apo.txt"));
    std::map<int, std::vector<Coefficients>> channels;
    int channel = 0;
    std::string line;
    while (std::getline(apo, line)) {
        if (line.rfind("Channel: ", 0) == 0) channel = std::stoi(line.substr(9));
        Coefficients c{};
        double a0 = 0;
        if (std::sscanf(line.c_str(), "Filter: ON IIR Order 2 Coefficients %lf %lf %lf %lf %lf %lf",
                        &c[0], &c[1], &c[2], &a0, &c[3], &c[4]) == 6) {
            EXPECT_EQ(a0, 1.0);
            channels[channel].push_back(c);
        }
    }
    EXPECT_EQ(channels[1], csv.at("woofer"));
    EXPECT_EQ(channels[2], csv.at("midrange"));
    EXPECT_EQ(channels[3], csv.at("tweeter"));
}

TEST(DspExport, RatesThatCannotCarryTheCrossoverAreRefused) {
    Tool tool;
    const std::string design = LayoutPath("builtin.toml");
    struct Case {
        const char* rate;
        const char* says;
    };
    // The highest crossover frequency set to 5 kHz.
    const std::string high = " --set three_way.high_frequency=5000";
    const Case cases[] = {{"7999", "outside 8000 to 384000 Hz"},
                          {"384001", "outside 8000 to 384000 Hz"},
                          {"10000", "twice the highest crossover frequency (5000 Hz)"},
                          {"44100.5", "not a whole number of hertz"}};
    for (const Case& c : cases) {
        EXPECT_EQ(tool.Run(design + high + " --dsp csv --out dsp --rate " + c.rate), 2) << c.rate;
        EXPECT_NE(tool.Text("stderr").find(c.says), std::string::npos) << tool.Text("stderr");
    }
    // Above twice the crossover, a stage whose natural frequency lies above
    // the Nyquist frequency is still refused; 12 kHz carries every stage.
    EXPECT_EQ(tool.Run(design + high + " --dsp csv --out dsp --rate 10001"), 2);
    EXPECT_NE(tool.Text("stderr").find("Nyquist"), std::string::npos) << tool.Text("stderr");
    EXPECT_EQ(tool.Run(design + high + " --dsp csv --out dsp --rate 12000"), 0) << tool.Text("stderr");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(DspExport, TheDesignFilesDspTableSetsTheDefaultsAndIsLeftOutWhenUnset) {
    // A classic design writes no [dsp] table.
    const std::string classic = designfile::DesignText(designfile::BuiltInDesign());
    EXPECT_EQ(classic.find("[dsp]"), std::string::npos);

    Tool tool;
    const std::string design = LayoutPath("builtin.toml");
    ASSERT_EQ(tool.Run(design + " --set dsp.rate=96000 --set dsp.fir_length=1024"
                       " --set dsp.fir_phase=linear --dsp fir --out fir"),
              0)
        << tool.Text("stderr");
    std::uint32_t rate = 0;
    const auto taps = WavSamples(tool.Text("fir/fir-woofer.wav"), rate);
    EXPECT_EQ(rate, 96000u);
    EXPECT_EQ(taps.size(), 1024u);
    // Linear phase: the impulse's largest tap at its centre.
    const auto peak = std::max_element(taps.begin(), taps.end(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_EQ(peak - taps.begin(), 512);
    // The command line wins over the file.
    ASSERT_EQ(tool.Run(design + " --set dsp.rate=96000 --dsp fir --rate 44100 --out fir2"), 0);
    WavSamples(tool.Text("fir2/fir-woofer.wav"), rate);
    EXPECT_EQ(rate, 44100u);

    // Set, the table is written and reads back to the same design.
    Design set = designfile::BuiltInDesign();
    set.dsp.rate = 96000.0;
    set.dsp.format = DspFormat::kApo;
    const std::string text = designfile::DesignText(set);
    EXPECT_NE(text.find("[dsp]\n"), std::string::npos);
    const auto read = designfile::ReadDesign(text, "set.toml");
    ASSERT_TRUE(read.design.has_value()) << read.error;
    EXPECT_TRUE(*read.design == set);

    EXPECT_EQ(tool.Run(design + " --set dsp.rate=1000"), 2);
    EXPECT_NE(tool.Text("stderr").find("dsp.rate"), std::string::npos) << tool.Text("stderr");
}

}  // namespace
}  // namespace orvane
