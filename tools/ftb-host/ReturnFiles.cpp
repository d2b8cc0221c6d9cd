/*
 * Makes and fills return files by running ftbfile commands in the same process, stamps a file so a
 * later write can be told from an earlier one, and reads a saved return back into a store for the
 * checks. MakeNewReturn and WriteReturnFromJson both go through RunFtbfileCommand, which turns a
 * failing exit into an EHostError carrying ftbfile's error text. SavedReturn reads the file with
 * recording dialogs, so a box the read would raise becomes an error instead of a window.
 * OpenWorksheet clears the per-worksheet fields before loading one, so FieldText then shows that
 * worksheet's values.
 */
#include "tools/ftb-host/ReturnFiles.h"

#include <sys/stat.h>

#include <sstream>

#include "data/FileSystem.h"
#include "data/TaxFile.h"
#include "data/Win1252.h"
#include "dialogs/RecordingDialogs.h"
#include "tools/ftb-host/ModuleRun.h"
#include "tools/ftbfile/Commands.h"
#include "tools/ftbfile/NativeArguments.h"

namespace ftb::host {
namespace {

// Runs ftbfile with an empty input and captured output. On any exit other than success it throws
// the error text without its trailing line breaks, so "bad key\n\n" becomes "bad key".
void RunFtbfileCommand(const QStringList& arguments) {
    std::istringstream in;
    std::ostringstream out, err;
    QStringList line{QStringLiteral("ftbfile")};
    line += arguments;
    if (ftbfile::RunFtbfile(line, {in, out, err}) != ftbfile::kExitSuccess) {
        std::string message = err.str();
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw EHostError(message);
    }
}

}  // namespace

void MakeNewReturn(const QString& path, const QString& keySource) {
    // The path's own bytes, which need not be UTF-8 (see NativeArguments).
    const std::string file = ftbfile::ArgumentBytes(path);
    // The folder of the path: "ret.ftb" gives ".", "/ret.ftb" gives "/", and "a/b/ret.ftb" gives
    // "a/b".
    const std::size_t slash = file.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw EHostError("Cannot make the return " + file + ": the folder " + folder +
                         " does not exist");
    // The host never replaces a return (a link or a pipe at the name counts as one).
    if (lstat(file.c_str(), &status) == 0) throw EHostError(file + " already exists");
    RunFtbfileCommand({QStringLiteral("new"), path, QStringLiteral("--key"), keySource});
}

void WriteReturnFromJson(const QString& path, const QString& keySource, const QString& json) {
    RunFtbfileCommand({QStringLiteral("load"), path, QStringLiteral("--key"), keySource,
                       QStringLiteral("--json"), json});
}

// A file that cannot be stat'ed gives a value-initialized stamp. The time is in nanoseconds (2 s
// and 5 ns give 2000000005), so two writes within one second still differ.
FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_dev, status.st_ino, static_cast<unsigned long long>(status.st_size),
            status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

SavedReturn::SavedReturn(const std::string& path, const std::string& keySource) {
    platform::RecordingDialogs dialogs;
    data::TaxFile file(store_, data::RealFileSystem(), dialogs);
    file.SetKeySource(keySource);
    try {
        file.Read(path);
    } catch (const std::exception& error) {
        throw EHostError("Cannot read the saved return: " + std::string(error.what()));
    }
    // The read reports some problems through the dialogs rather than by throwing. The first
    // recorded box, converted from Windows-1252, becomes the error.
    if (!dialogs.shown.empty())
        throw EHostError("Cannot read the saved return: " +
                         data::Win1252ToUtf8(dialogs.shown.front().text));
}

void SavedReturn::OpenWorksheet(int n, int k) {
    store_.ResetPerWorksheetFields();
    store_.LoadWorksheet(n, k);
}

std::string SavedReturn::FieldText(int field) const {
    return data::Win1252ToUtf8(store_.GetFieldText(field));
}

}  // namespace ftb::host
