#include "runs/batch_command.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "export/batch_run.h"
#include "files/output_folder.h"
#include "files/whole_file.h"
#include "runs/summary_output.h"

namespace orvane::runs {

namespace {

constexpr const char* kProgram = "orvane-export";

// Designs computed together before their summaries are written: enough to
// keep every thread busy, few enough that the summaries of a long batch
// from standard input come as it runs.
constexpr std::size_t kChunk = 4096;

// The next designs of the batch, at most `count`; fewer only at its end.
using DesignSource = std::function<std::vector<exporting::BatchDesign>(std::size_t count)>;

// The keys a CSV gives a column each, in the order they are first set.
void AddKeys(std::vector<std::string>& keys, const std::vector<designfile::Override>& overrides) {
    for (const designfile::Override& o : overrides) {
        if (std::find(keys.begin(), keys.end(), o.key) == keys.end()) keys.push_back(o.key);
    }
}

// A design read from standard input that sets a key the CSV's header (the
// first design's keys) has no column for is refused.
void RefuseNewKeys(exporting::BatchDesign& design, const std::vector<std::string>& keys) {
    for (const designfile::Override& o : design.overrides) {
        if (design.error.empty() && std::find(keys.begin(), keys.end(), o.key) == keys.end()) {
            design.error = o.key + ": not a column of the CSV, whose header holds the first line's keys";
        }
    }
}

DesignSource SweepSource(const std::vector<exporting::SweepAxis>& axes) {
    const long total = exporting::SweepDesigns(axes);
    return [&axes, total, next = 1L](std::size_t count) mutable {
        std::vector<exporting::BatchDesign> designs;
        for (; next <= total && designs.size() < count; ++next) {
            designs.push_back(exporting::SweepDesign(axes, next));
        }
        return designs;
    };
}

// The designs of a whole text, read at once (a batch file).
std::vector<exporting::BatchDesign> DesignsOfText(const std::string& text) {
    std::vector<exporting::BatchDesign> designs;
    long number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.size(), text.find('\n', at));
        if (auto design = exporting::ParseBatchLine(std::string_view(text).substr(at, end - at), ++number)) {
            designs.push_back(std::move(*design));
        }
        at = end + 1;
    }
    return designs;
}

DesignSource ListSource(std::vector<exporting::BatchDesign> all) {
    return [all = std::move(all), next = std::size_t{0}](std::size_t count) mutable {
        const std::size_t end = std::min(all.size(), next + count);
        std::vector<exporting::BatchDesign> designs(std::make_move_iterator(all.begin() + static_cast<long>(next)),
                                                    std::make_move_iterator(all.begin() + static_cast<long>(end)));
        next = end;
        return designs;
    };
}

// Lines read from `in` as they come.
DesignSource StreamSource(std::FILE* in) {
    return [in, number = 0L](std::size_t count) mutable {
        std::vector<exporting::BatchDesign> designs;
        std::string line;
        for (int c = 0; designs.size() < count && c != EOF;) {
            line.clear();
            while ((c = std::fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
            if (c == EOF && line.empty()) break;
            if (auto design = exporting::ParseBatchLine(line, ++number)) designs.push_back(std::move(*design));
        }
        return designs;
    };
}

// What a refusal is named by: the batch file and line, or the sweep's design.
std::string Place(const BatchArguments& batch, long number) {
    if (!batch.file) return "sweep design " + std::to_string(number);
    return (*batch.file == "-" ? std::string("stdin") : *batch.file) + ":" + std::to_string(number);
}

SummaryForm FormOf(const ExportArguments& args) {
    if (args.csvSummary) return SummaryForm::kCsv;
    return args.jsonSummary ? SummaryForm::kJson : SummaryForm::kText;
}

// Writes the batch's summaries and refusals as their designs are computed;
// the number of designs that failed.
class BatchWriter {
public:
    BatchWriter(const ExportArguments& args, std::FILE* out, std::FILE* err)
        : args_(args), form_(FormOf(args)), out_(out), err_(err) {}

    void Header(const std::vector<std::string>& keys) {
        keys_ = keys;
        if (form_ == SummaryForm::kCsv) {
            std::fprintf(out_, "%s\n", CsvHeader(true, keys_, args_.request.figures).c_str());
        }
    }

    void Write(const exporting::BatchResult& r) {
        if (r.summary) {
            const SummaryOf of{args_.request.designFile, r.overrides, *r.summary, r.figures, r.number};
            std::fprintf(out_, "%s\n", SummaryText(form_, of, keys_).c_str());
        }
        if (r.error.empty()) return;
        ++failed_;
        std::fprintf(err_, "%s: %s: %s\n", kProgram, Place(args_.batch, r.number).c_str(), r.error.c_str());
    }

    long Failed() const { return failed_; }

private:
    const ExportArguments& args_;
    SummaryForm form_;
    std::FILE* out_;
    std::FILE* err_;
    std::vector<std::string> keys_;
    long failed_ = 0;
};

// Where a batch's designs come from, and the CSV's key columns known before
// the first design is read (the run's --set keys, and those of every line of
// a file or every swept key; from standard input, the first line's join them).
struct OpenedBatch {
    DesignSource source;
    std::vector<std::string> keys;
};

// The batch ready to run, or why it cannot: the design file refused as it
// stands with the run's --set, the output folder, the batch file.
std::variant<OpenedBatch, std::string> OpenBatch(const ExportArguments& args,
                                                 const designfile::ParsedDesign& base, std::FILE* in) {
    const exporting::ExportRequest& request = args.request;
    if (const auto read = designfile::ReadParsed(base, request.overrides); !read.design) return read.error;
    if (request.out) {
        const auto created = files::OutputFolder::Create(*request.out);
        if (const auto* failure = std::get_if<files::WriteFailure>(&created)) {
            return "cannot create " + failure->file.string() + ": " + failure->reason;
        }
    }
    OpenedBatch batch;
    AddKeys(batch.keys, request.overrides);
    if (!args.batch.file) {
        for (const exporting::SweepAxis& axis : args.batch.sweeps) AddKeys(batch.keys, {{axis.key, ""}});
        batch.source = SweepSource(args.batch.sweeps);
    } else if (*args.batch.file == "-") {
        batch.source = StreamSource(in);
    } else {
        const files::FileText text = files::ReadWholeFile(*args.batch.file);
        if (!text.text) return *args.batch.file + ": " + text.error;
        std::vector<exporting::BatchDesign> designs = DesignsOfText(*text.text);
        for (const exporting::BatchDesign& d : designs) AddKeys(batch.keys, d.overrides);
        batch.source = ListSource(std::move(designs));
    }
    return batch;
}

}  // namespace

int RunBatch(const ExportArguments& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    const designfile::ParsedDesign base = designfile::ParseDesignFile(args.request.designFile);
    auto opened = OpenBatch(args, base, in);
    if (const auto* refusal = std::get_if<std::string>(&opened)) {
        std::fprintf(err, "%s: %s\n", kProgram, refusal->c_str());
        return kStatusBadCommandLine;
    }
    OpenedBatch& batch = std::get<OpenedBatch>(opened);
    const bool streamed = args.batch.file && *args.batch.file == "-";
    BatchWriter writer(args, out, err);
    for (bool first = true;; first = false) {
        std::vector<exporting::BatchDesign> designs = batch.source(kChunk);
        if (streamed && first && !designs.empty()) AddKeys(batch.keys, designs.front().overrides);
        if (first) writer.Header(batch.keys);
        if (designs.empty()) break;
        if (streamed && args.csvSummary) {
            for (exporting::BatchDesign& d : designs) RefuseNewKeys(d, batch.keys);
        }
        for (const exporting::BatchResult& r :
             exporting::ComputeDesigns(base, args.request, designs, args.batch.jobs)) {
            writer.Write(r);
        }
        std::fflush(out);
    }
    return writer.Failed() > 0 ? kStatusSomeRefused : 0;
}

void PrintSummary(const ExportArguments& args, const exporting::ExportResult& result, std::FILE* out) {
    const exporting::ExportRequest& request = args.request;
    std::vector<std::string> keys;
    AddKeys(keys, request.overrides);
    const SummaryForm form = FormOf(args);
    if (form == SummaryForm::kCsv) std::fprintf(out, "%s\n", CsvHeader(false, keys, request.figures).c_str());
    const SummaryOf of{exporting::DesignName(request), request.overrides, result.summary,
                       result.figures, std::nullopt, result.directivity, result.impedance,
                       result.tolerance ? exporting::ToleranceJson(*result.tolerance) : std::string(),
                       result.optimize};
    std::fprintf(out, "%s\n", SummaryText(form, of, keys).c_str());
    if (result.optimize && form == SummaryForm::kText) {
        std::fprintf(out, "%s\n", exporting::OptimizeLine(*result.optimize).c_str());
    }
}

}  // namespace orvane::runs
