#pragma once
#include <deque>

#include "reports/report_data.h"

// The rows between a section's source and the layout. Kept in this header
// whole: the paginator asks for a row many times per line placed. Internal to
// src/reports/.
namespace tcerj::detail {

// The rows of a section, read from its source as the pages need them: a
// source that is still being read (a query fetched on another thread) is laid
// out while its later rows arrive. Rows read stay, at fixed addresses, for the
// group look-ahead and for a group that starts again on a new page, until the
// layout is past them (esquece).
class LinhasSecao {
public:
  explicit LinhasSecao(ReportRowSource *fonte)
      : fonte_(fonte), previstas_(fonte ? fonte->remaining() : 0) {}
  // Whether row i exists, reading up to it.
  bool tem(int i) {
    while (i >= base_ + int(linhas_.size()) && !fim_) {
      ReportRow r;
      if (fonte_ && fonte_->next(r)) {
        ultima_ = r;
        linhas_.push_back(std::move(r));
      } else {
        fim_ = true;
      }
    }
    return i < base_ + int(linhas_.size());
  }
  const ReportRow &operator[](int i) const { return linhas_[size_t(i - base_)]; }
  // Rows before `i` are not needed again.
  void esquece(int i) {
    while (base_ < i && !linhas_.empty()) {
      linhas_.pop_front();
      ++base_;
    }
  }
  // The last row, once every row was read.
  ReportRow ultima() const { return ultima_; }
  // How many rows the source will give; -1 when it cannot tell beforehand.
  int previstas() const { return previstas_; }

private:
  ReportRowSource *fonte_;
  std::deque<ReportRow> linhas_;
  int base_ = 0; // the number of the first row kept
  ReportRow ultima_;
  bool fim_ = false;
  int previstas_;
};

} // namespace tcerj::detail
