#pragma once

// ngspice run in batch mode on a netlist, and the tables it prints read back.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvane::network {

// What ngspice printed: every column of its .print tables by row index.
struct SpiceRun {
    std::string output;   // everything ngspice wrote, for failure messages
    bool parsed = false;  // no error and a table for every printed column
    std::vector<double> frequencies;
    std::map<std::string, std::vector<double>> columns;
};

inline bool ReportsError(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos ||
            line.find("can't") != std::string::npos || line.find("interrupted") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Reads the tables of `ngspice -b`: a header "Index frequency name..."
// names the columns of the rows that follow it.
inline void ReadTables(SpiceRun& run) {
    std::istringstream lines(run.output);
    std::string line;
    std::vector<std::string> names;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        if (first == "Index") {
            std::string name;
            names.clear();
            fields >> name;  // frequency
            while (fields >> name) names.push_back(name);
            continue;
        }
        if (names.empty() || first.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::size_t index = std::stoul(first);
        double f = 0.0;
        fields >> f;
        if (run.frequencies.size() <= index) run.frequencies.resize(index + 1);
        run.frequencies[index] = f;
        for (const std::string& name : names) {
            double v = 0.0;
            fields >> v;
            auto& column = run.columns[name];
            if (column.size() <= index) column.resize(index + 1);
            column[index] = v;
        }
    }
}

inline SpiceRun RunNgspice(const std::string& netlist, const std::string& stem) {
    const auto path = std::filesystem::temp_directory_path() /
                      (stem + "-" + std::to_string(::getpid()) + ".cir");
    std::ofstream(path) << netlist;
    SpiceRun run;
    const std::string command = "ngspice -b '" + path.string() + "' 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        if (status != 0) run.output += "\n(ngspice exit status " + std::to_string(status) + ")";
    }
    std::filesystem::remove(path);
    if (ReportsError(run.output)) return run;
    ReadTables(run);
    run.parsed = !run.frequencies.empty();
    for (const auto& [name, column] : run.columns) {
        if (column.size() != run.frequencies.size()) run.parsed = false;
    }
    return run;
}

}  // namespace orvane::network
