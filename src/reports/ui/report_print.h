#pragma once

class QPrinter;

namespace tcerj {

class ReportDocument;

// Prints every page of a laid-out report, or the range the print dialog chose.
bool imprimeRelatorio(const ReportDocument &doc, QPrinter &printer);

} // namespace tcerj
