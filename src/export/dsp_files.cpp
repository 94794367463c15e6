#include "export/dsp_files.h"

#include <cmath>
#include <cstdio>

#include <yaml-cpp/yaml.h>

#include "dsp/digital_crossover.h"
#include "export/wav_file.h"
#include "model/design.h"

namespace orvane::exporting {

namespace {

constexpr std::string_view kFormatNames[] = {"camilladsp", "apo", "csv", "fir"};

std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

double DriverPolarity(const Design& design, network::Driver driver) {
    switch (driver) {
        case network::Driver::kWoofer: return design.drivers.woofer.polarity;
        case network::Driver::kMidrange: return design.drivers.midrange.polarity;
        case network::Driver::kTweeter: return design.drivers.tweeter.polarity;
    }
    return 1.0;
}

// The lines every text format opens with, without their comment marks: what
// the file is, the sign convention, and per way its stages, its delay and
// how far its digital sections depart from the analog ones.
std::vector<std::string> HeaderLines(const Design& design, const dsp::DigitalCrossover& xo,
                                     bool invertedA) {
    std::vector<std::string> lines;
    lines.push_back("Orvane active crossover at " + ExactNumber(xo.rate) + " Hz, " +
                    std::to_string(xo.ways.size()) + " ways");
    lines.push_back(invertedA ? "y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2] "
                                "(a1, a2 inverted), a0 = 1"
                              : "y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2], "
                                "a0 = 1");
    for (const dsp::DigitalWay& way : xo.ways) {
        const dsp::Departure& d = way.departure;
        lines.push_back(std::string(way.name) + " (" + std::string(way.sectionName) + "): " +
                        std::to_string(way.stages.size()) + " stages, delay " +
                        std::to_string(way.delay.wholeSamples) + " samples (" +
                        Fixed(way.delay.seconds * 1e6, 1) + " us; " +
                        Fixed(way.delay.remainderSamples, 3) + " sample left out)" +
                        (DriverPolarity(design, way.driver) < 0.0 ? ", driver wired reversed" : ""));
        lines.push_back("  departs from the analog section up to " + ExactNumber(d.upToHz) +
                        " Hz by at most " + Fixed(d.levelDb, 3) + " dB (at " +
                        Fixed(d.levelAtHz, 1) + " Hz) and " + Fixed(d.phaseDegrees, 2) +
                        " degrees (at " + Fixed(d.phaseAtHz, 1) + " Hz)");
    }
    return lines;
}

std::string Commented(const std::vector<std::string>& lines, std::string_view mark) {
    std::string text;
    for (const std::string& line : lines) text += std::string(mark) + line + "\n";
    return text;
}

std::string StageName(const dsp::DigitalWay& way, std::size_t stage) {
    return std::string(way.name) + "_" + std::to_string(stage + 1);
}

// A way's output channel: the left speaker's ways first, then the right's.
int OutputChannel(std::size_t way, std::size_t ways, int speaker) {
    return static_cast<int>(way + ways * static_cast<std::size_t>(speaker));
}

void EmitFilters(YAML::Emitter& out, const dsp::DigitalCrossover& xo) {
    out << YAML::Key << "filters" << YAML::Value << YAML::BeginMap;
    for (const dsp::DigitalWay& way : xo.ways) {
        for (std::size_t k = 0; k < way.stages.size(); ++k) {
            const dsp::Biquad& b = way.stages[k];
            out << YAML::Key << StageName(way, k) << YAML::Value << YAML::BeginMap;
            out << YAML::Key << "type" << YAML::Value << "Biquad";
            out << YAML::Key << "parameters" << YAML::Value << YAML::BeginMap;
            out << YAML::Key << "type" << YAML::Value << "Free";
            out << YAML::Key << "a1" << YAML::Value << b.a1 << YAML::Key << "a2" << YAML::Value
                << b.a2 << YAML::Key << "b0" << YAML::Value << b.b0 << YAML::Key << "b1"
                << YAML::Value << b.b1 << YAML::Key << "b2" << YAML::Value << b.b2;
            out << YAML::EndMap << YAML::EndMap;
        }
        if (way.delay.wholeSamples > 0) {
            out << YAML::Key << std::string(way.name) + "_delay" << YAML::Value << YAML::BeginMap;
            out << YAML::Key << "type" << YAML::Value << "Delay";
            out << YAML::Key << "parameters" << YAML::Value << YAML::BeginMap;
            out << YAML::Key << "delay" << YAML::Value << way.delay.wholeSamples;
            out << YAML::Key << "unit" << YAML::Value << "samples";
            out << YAML::Key << "subsample" << YAML::Value << false;
            out << YAML::EndMap << YAML::EndMap;
        }
    }
    out << YAML::EndMap;
}

void EmitDevices(YAML::Emitter& out, const dsp::DigitalCrossover& xo, int channels) {
    const auto outputs = static_cast<int>(xo.ways.size()) * channels;
    out << YAML::Key << "devices" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "samplerate" << YAML::Value << static_cast<long>(xo.rate);
    out << YAML::Key << "chunksize" << YAML::Value << 1024;
    out << YAML::Key << "capture" << YAML::Value << YAML::BeginMap << YAML::Key << "type"
        << YAML::Value << "Stdin" << YAML::Key << "channels" << YAML::Value << channels
        << YAML::Key << "format" << YAML::Value << "FLOAT32LE" << YAML::EndMap;
    out << YAML::Key << "playback" << YAML::Value << YAML::BeginMap << YAML::Key << "type"
        << YAML::Value << "Stdout" << YAML::Key << "channels" << YAML::Value << outputs
        << YAML::Key << "format" << YAML::Value << "FLOAT32LE" << YAML::EndMap;
    out << YAML::EndMap;
}

void EmitMixer(YAML::Emitter& out, const dsp::DigitalCrossover& xo, int channels) {
    const std::size_t ways = xo.ways.size();
    out << YAML::Key << "mixers" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "split" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "channels" << YAML::Value << YAML::BeginMap << YAML::Key << "in"
        << YAML::Value << channels << YAML::Key << "out" << YAML::Value
        << static_cast<int>(ways) * channels << YAML::EndMap;
    out << YAML::Key << "mapping" << YAML::Value << YAML::BeginSeq;
    for (int speaker = 0; speaker < channels; ++speaker) {
        for (std::size_t w = 0; w < ways; ++w) {
            out << YAML::BeginMap << YAML::Key << "dest" << YAML::Value
                << OutputChannel(w, ways, speaker) << YAML::Key << "sources" << YAML::Value
                << YAML::BeginSeq << YAML::BeginMap << YAML::Key << "channel" << YAML::Value
                << speaker << YAML::Key << "gain" << YAML::Value << 0 << YAML::Key << "inverted"
                << YAML::Value << false << YAML::EndMap << YAML::EndSeq << YAML::EndMap;
        }
    }
    out << YAML::EndSeq << YAML::EndMap << YAML::EndMap;
}

void EmitPipeline(YAML::Emitter& out, const dsp::DigitalCrossover& xo, int channels) {
    const std::size_t ways = xo.ways.size();
    out << YAML::Key << "pipeline" << YAML::Value << YAML::BeginSeq;
    out << YAML::BeginMap << YAML::Key << "type" << YAML::Value << "Mixer" << YAML::Key << "name"
        << YAML::Value << "split" << YAML::EndMap;
    for (int speaker = 0; speaker < channels; ++speaker) {
        for (std::size_t w = 0; w < ways; ++w) {
            const dsp::DigitalWay& way = xo.ways[w];
            out << YAML::BeginMap << YAML::Key << "type" << YAML::Value << "Filter" << YAML::Key
                << "channel" << YAML::Value << OutputChannel(w, ways, speaker) << YAML::Key
                << "names" << YAML::Value << YAML::BeginSeq;
            for (std::size_t k = 0; k < way.stages.size(); ++k) out << StageName(way, k);
            if (way.delay.wholeSamples > 0) out << std::string(way.name) + "_delay";
            out << YAML::EndSeq << YAML::EndMap;
        }
    }
    out << YAML::EndSeq;
}

std::string CamillaDspText(const Design& design, const dsp::DigitalCrossover& xo, int channels) {
    std::vector<std::string> lines = HeaderLines(design, xo, false);
    lines.push_back(channels == 2 ? "two inputs (left, right), each to its own ways: outputs 0 to " +
                                        std::to_string(xo.ways.size() - 1) +
                                        " the left speaker's, then the right's"
                                  : "one input to the ways, outputs in the order of the ways");
    lines.push_back("the devices read and write 32-bit float on standard input and output: "
                    "put your own capture and playback devices in their place");
    YAML::Emitter out;
    out.SetDoublePrecision(17);
    out << YAML::BeginMap;
    EmitDevices(out, xo, channels);
    EmitFilters(out, xo);
    EmitMixer(out, xo, channels);
    EmitPipeline(out, xo, channels);
    out << YAML::EndMap;
    return Commented(lines, "# ") + out.c_str() + "\n";
}

// APO's channels count from 1; one Copy line reads the channels as they
// were before it, so the ways' outputs may overwrite the inputs.
std::string ApoText(const Design& design, const dsp::DigitalCrossover& xo, int channels) {
    std::vector<std::string> lines = HeaderLines(design, xo, false);
    const std::size_t ways = xo.ways.size();
    std::string copy = "Copy:";
    for (int speaker = 0; speaker < channels; ++speaker) {
        for (std::size_t w = 0; w < ways; ++w) {
            copy += " " + std::to_string(OutputChannel(w, ways, speaker) + 1) + "=" +
                    std::to_string(speaker + 1);
        }
    }
    std::string text = Commented(lines, "# ") + copy + "\n";
    for (int speaker = 0; speaker < channels; ++speaker) {
        for (std::size_t w = 0; w < ways; ++w) {
            const dsp::DigitalWay& way = xo.ways[w];
            text += "# " + std::string(way.name) + (channels == 2 ? (speaker == 0 ? ", left" : ", right") : "") + "\n";
            text += "Channel: " + std::to_string(OutputChannel(w, ways, speaker) + 1) + "\n";
            for (const dsp::Biquad& b : way.stages) {
                text += b.order == 1 ? "Filter: ON IIR Order 1 Coefficients " + ExactNumber(b.b0) +
                                           " " + ExactNumber(b.b1) + " 1 " + ExactNumber(b.a1) + "\n"
                                     : "Filter: ON IIR Order 2 Coefficients " + ExactNumber(b.b0) +
                                           " " + ExactNumber(b.b1) + " " + ExactNumber(b.b2) +
                                           " 1 " + ExactNumber(b.a1) + " " + ExactNumber(b.a2) +
                                           "\n";
            }
            if (way.delay.wholeSamples > 0) {
                text += "Delay: " + std::to_string(way.delay.wholeSamples) + " samples\n";
            }
        }
    }
    return text;
}

std::string CsvText(const Design& design, const dsp::DigitalCrossover& xo, bool invertedA) {
    const double sign = invertedA ? -1.0 : 1.0;
    std::string text = Commented(HeaderLines(design, xo, invertedA), "# ");
    text += "way,stage,b0,b1,b2,a1,a2\n";
    for (const dsp::DigitalWay& way : xo.ways) {
        for (std::size_t k = 0; k < way.stages.size(); ++k) {
            const dsp::Biquad& b = way.stages[k];
            text += std::string(way.name) + "," + std::to_string(k + 1) + "," + ExactNumber(b.b0) +
                    "," + ExactNumber(b.b1) + "," + ExactNumber(b.b2) + "," +
                    ExactNumber(sign * b.a1 + 0.0) + "," + ExactNumber(sign * b.a2 + 0.0) + "\n";
        }
    }
    return text;
}

// Each way's analog section as an FIR, the way's delay at the listener in it.
std::variant<std::vector<OutputFile>, std::string> FirFiles(const dsp::DigitalCrossover& xo,
                                                           const DspRequest& request) {
    std::vector<OutputFile> files;
    for (const dsp::DigitalWay& way : xo.ways) {
        const network::SectionFunction& analog = way.analog;
        const dsp::FirRequest fir{.rate = xo.rate,
                                  .length = request.firLength,
                                  .phase = request.firPhase,
                                  .preDelay = request.firPreDelay,
                                  .extraDelay = way.delay.wholeSamples};
        auto taps = dsp::FirOf([&](double f) { return network::SectionResponse(analog, f); }, fir);
        if (auto* refusal = std::get_if<std::string>(&taps)) {
            return std::string(way.name) + ": " + *refusal;
        }
        files.push_back({"fir-" + std::string(way.name) + ".wav",
                         FloatWav(std::get<std::vector<float>>(taps),
                                  static_cast<std::uint32_t>(xo.rate))});
    }
    return files;
}

// The first way with a coefficient, delay or departure that is not a finite
// number: none of the files may carry one, and a WAV cannot be read for it.
std::optional<std::string_view> WayNotFinite(const dsp::DigitalCrossover& xo) {
    for (const dsp::DigitalWay& way : xo.ways) {
        bool finite = std::isfinite(way.delay.seconds) && std::isfinite(way.departure.levelDb) &&
                      std::isfinite(way.departure.phaseDegrees);
        for (const dsp::Biquad& b : way.stages) {
            finite = finite && std::isfinite(b.b0) && std::isfinite(b.b1) && std::isfinite(b.b2) &&
                     std::isfinite(b.a1) && std::isfinite(b.a2);
        }
        if (!finite) return way.name;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DspFormat> DspFormatNamed(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kFormatNames); ++k) {
        if (name == kFormatNames[k]) return static_cast<DspFormat>(k);
    }
    return std::nullopt;
}

std::string_view DspFormatName(DspFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

DspRequest RequestOf(const DspSettings& design) {
    DspRequest request;
    request.format = design.format.value_or(request.format);
    request.rate = design.rate.value_or(request.rate);
    request.channels = design.channels.value_or(request.channels);
    request.firLength = design.firLength.value_or(request.firLength);
    request.firPhase = design.firPhase.value_or(request.firPhase);
    return request;
}

DspRequest RequestOf(const DspSettings& design, const DspOptions& options) {
    DspRequest request = RequestOf(design);
    request.format = options.format.value_or(request.format);
    request.rate = options.rate.value_or(request.rate);
    request.channels = options.channels.value_or(request.channels);
    request.firLength = options.firLength.value_or(request.firLength);
    request.firPhase = options.firPhase.value_or(request.firPhase);
    request.invertedA = options.invertedA;
    request.firPreDelay = options.firPreDelay;
    return request;
}

std::variant<std::vector<OutputFile>, std::string> DspFiles(const Design& design,
                                                           const DspRequest& request) {
    if (request.rate != std::floor(request.rate)) {
        return "the rate " + ExactNumber(request.rate) + " Hz is not a whole number of hertz";
    }
    if (request.channels != 1 && request.channels != 2) {
        return "--channels takes 1 or 2, not " + std::to_string(request.channels);
    }
    auto made = dsp::DigitalCrossoverOf(design, request.rate);
    if (auto* refusal = std::get_if<std::string>(&made)) return *refusal;
    const dsp::DigitalCrossover& xo = std::get<dsp::DigitalCrossover>(made);
    if (const auto way = WayNotFinite(xo)) {
        return "the " + std::string(*way) + " way's coefficients are not finite numbers";
    }
    switch (request.format) {
        case DspFormat::kCamillaDsp:
            return std::vector<OutputFile>{
                {"camilladsp.yml", CamillaDspText(design, xo, request.channels)}};
        case DspFormat::kApo:
            return std::vector<OutputFile>{{"apo.txt", ApoText(design, xo, request.channels)}};
        case DspFormat::kCsv:
            return std::vector<OutputFile>{{"biquads.csv", CsvText(design, xo, request.invertedA)}};
        case DspFormat::kFir: return FirFiles(xo, request);
    }
    return std::string("unknown format");
}

}  // namespace orvane::exporting
