#include "export/impedance_files.h"

#include "designfile/design_file.h"
#include "measurement/measurement_file.h"

namespace orvane::exporting {

namespace {

using network::Driver;

const DriverData& DataOf(const Design& design, Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return design.drivers.woofer;
        case Driver::kMidrange: return design.drivers.midrange;
        case Driver::kTweeter: return design.drivers.tweeter;
    }
    return design.drivers.woofer;
}

const char* KeyOf(Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return "woofer.impedance_file";
        case Driver::kMidrange: return "midrange.impedance_file";
        case Driver::kTweeter: return "tweeter.impedance_file";
    }
    return "";
}

network::MeasuredImpedance ImpedanceOf(const measurement::MeasuredPoints& p) {
    std::vector<network::ImpedancePoint> points;
    for (std::size_t i = 0; i < p.Size(); ++i) {
        points.push_back({p.frequency[i], p.value[i], p.HasPhase() ? p.phase[i] : 0.0});
    }
    return network::MeasuredImpedance(std::move(points));
}

}  // namespace

std::variant<ImpedanceFiles, std::string> ReadImpedanceFiles(const std::filesystem::path& designFile,
                                                             const Design& design) {
    ImpedanceFiles files;
    for (Driver driver : {Driver::kWoofer, Driver::kMidrange, Driver::kTweeter}) {
        if (driver == Driver::kMidrange && !design.threeWay) continue;
        const std::string& written = DataOf(design, driver).measured.impedanceFile;
        if (written.empty()) continue;
        const std::string key = KeyOf(driver);
        const measurement::MeasurementRead read =
            measurement::ReadZmaFile(designfile::NamedFilePath(designFile, written));
        if (!read.points) return key + ": " + read.error;
        for (const std::string& note : read.notes) files.notes.push_back(key + ": " + note);
        if (!read.points->HasPhase()) {
            files.notes.push_back(key + ": " + written +
                                  " has no phase column: its impedance is taken as resistive");
        }
        network::MeasuredImpedance z = ImpedanceOf(*read.points);
        if (const std::string note = network::CoverageNote(z, key + " (" + written + ")");
            !note.empty()) {
            files.notes.push_back(note);
        }
        files.measured[static_cast<std::size_t>(driver)] = std::move(z);
    }
    return files;
}

}  // namespace orvane::exporting
