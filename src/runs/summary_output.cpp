#include "runs/summary_output.h"

#include "export/curve_files.h"

namespace orvane::runs {

namespace {

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i == 0 ? "" : ",") + CsvField(fields[i]);
    return row;
}

std::vector<exporting::SettingText> Settings(std::span<const designfile::Override> overrides) {
    std::vector<exporting::SettingText> settings;
    for (const designfile::Override& o : overrides) settings.push_back({o.key, o.value});
    return settings;
}

std::string CsvValues(const SummaryOf& of, std::span<const std::string> keys) {
    std::vector<std::string> fields;
    if (of.line) fields.push_back(std::to_string(*of.line));
    for (const std::string& key : keys) {
        std::string value;
        for (const designfile::Override& o : of.overrides) {
            if (o.key == key) value = o.value;
        }
        fields.push_back(value);
    }
    for (std::string& v : exporting::SummaryCsvValues(of.summary)) fields.push_back(std::move(v));
    for (const exporting::NamedFigure& figure : of.figures) {
        fields.push_back(figure.value ? exporting::ExactNumber(*figure.value) : std::string());
    }
    return CsvRow(fields);
}

}  // namespace

std::string SummaryText(SummaryForm form, const SummaryOf& of, std::span<const std::string> csvKeys) {
    switch (form) {
        case SummaryForm::kText:
            return exporting::SummaryLine(of.design, Settings(of.overrides), of.summary,
                                          of.directivity);
        case SummaryForm::kJson: {
            const exporting::SummaryExtras extras{
                of.line, std::vector<exporting::NamedFigure>(of.figures.begin(), of.figures.end()),
                of.directivity, of.impedance, of.tolerance, of.optimize};
            return exporting::SummaryJson(of.design, Settings(of.overrides), of.summary, extras);
        }
        case SummaryForm::kCsv: return CsvValues(of, csvKeys);
    }
    return {};
}

std::string CsvHeader(bool numbered, std::span<const std::string> keys,
                      std::span<const exporting::OptInFigure* const> figures) {
    std::vector<std::string> fields;
    if (numbered) fields.emplace_back("line");
    fields.insert(fields.end(), keys.begin(), keys.end());
    for (std::string& column : exporting::SummaryCsvColumns()) fields.push_back(std::move(column));
    for (const exporting::OptInFigure* figure : figures) {
        fields.insert(fields.end(), figure->columns.begin(), figure->columns.end());
    }
    return CsvRow(fields);
}

}  // namespace orvane::runs
