// Settings list benchmark: the main dialog's logic loads a settings file of N type libraries
// into its list (the file parsed, then each row read into the list) and saves the list again
// (each row handed to the store, then the file written), for each N given (1,000, 10,000 and
// 100,000 when none is). It prints the microseconds per row of both phases, and whether the
// time per row of the largest N stays within twice that of the smallest; the exit status is
// 1 when it does not.
//   settings_rows_bench [N...]
#include "CWembrelDlg.h"
#include "FakeWembrelDlgView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WriteSettings(const fs::path& file, long rows)
{
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<wembrel_settings>\n  <options>\n"
           "    <option name=\"clashPrefix\" value=\"zz_\"/>\n  </options>\n  <tlblist>\n";
    for (long i = 0; i < rows; ++i)
        out << "    <typelib name=\"/opt/libraries/library" << i
            << ".tlb\"><outputpath>/home/user/out/com/lib" << i << "</outputpath><javapackage>com.lib" << i
            << "</javapackage></typelib>\n";
    out << "  </tlblist>\n</wembrel_settings>\n";
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Result {
    long rows;
    double loadPerRow;  // microseconds
    double savePerRow;
};

Result Measure(const fs::path& folder, long rows)
{
    const fs::path file = folder / "rows.xml";
    const fs::path saved = folder / "saved.xml";
    WriteSettings(file, rows);
    FakeWembrelDlgView view;
    CWembrelDlg dlg(view);
    auto start = std::chrono::steady_clock::now();
    dlg.LoadSettings(file.c_str());
    const double load = Seconds(start);
    start = std::chrono::steady_clock::now();
    dlg.SaveSettings(saved.c_str());
    const double save = Seconds(start);
    if (static_cast<long>(view.rows.size()) != rows || !view.messages.empty()) {
        std::fprintf(stderr, "%ld rows: the list holds %zu rows, %zu messages\n", rows, view.rows.size(),
                     view.messages.size());
        std::exit(2);
    }
    return {rows, load * 1e6 / static_cast<double>(rows), save * 1e6 / static_cast<double>(rows)};
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atol(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    // The profile the dialog writes its column widths to lies in a folder of its own.
    char folderName[] = "/tmp/drevik-settings-bench-XXXXXX";
    if (!mkdtemp(folderName))
        return 2;
    const fs::path folder = folderName;
    setenv("WEMBREL_REGISTRY", (folder / "registry.reg").c_str(), 1);

    // A first small run, not counted, makes the profile and warms the allocator.
    Measure(folder, 100);
    std::vector<Result> results;
    std::printf("%10s %16s %16s\n", "rows", "load us/row", "save us/row");
    for (long rows : sizes) {
        results.push_back(Measure(folder, rows));
        std::printf("%10ld %16.2f %16.2f\n", rows, results.back().loadPerRow, results.back().savePerRow);
        std::fflush(stdout);
    }
    fs::remove_all(folder);

    const Result& first = results.front();
    const Result& last = results.back();
    const bool flat = last.loadPerRow <= 2 * first.loadPerRow && last.savePerRow <= 2 * first.savePerRow;
    std::printf("time per row from %ld to %ld rows: %s\n", first.rows, last.rows,
                flat ? "flat within 2x" : "grows more than 2x");
    return flat ? 0 : 1;
}
