#pragma once
// The printable record as a PDF: the record's HTML laid out by Qt's text document on A4 pages,
// with the page number at the foot of each page.
#include <string>

namespace ftb::ftbfile {

// Writes the PDF of `html` (UTF-8) to `path` (the system's bytes), replacing the file only once
// the whole PDF is written. A Qt GUI application is made for the time it takes when there is
// none, on the offscreen platform unless QT_QPA_PLATFORM names another. EInOutError when it
// cannot be written.
void WriteClaimPdf(const std::string& html, const std::string& path);

// Writes `contents` to `path` the same way: the file is replaced only once it is whole.
void WriteWholeFile(const std::string& contents, const std::string& path);

}  // namespace ftb::ftbfile
