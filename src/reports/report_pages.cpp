// The pages of a laid-out document as bytes, in memory or in a temporary
// file (see detail/report_pages.h).
#include "reports/detail/report_pages.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstring>

#include "reports/detail/report_support.h"

namespace tcerj::detail {

namespace {

// A page's buffer goes to the file past this size.
constexpr qint64 kBufferMaximo = 512 * 1024;

// What each element carries besides its text: shown, pushed down, a height of
// its own, and how its text is written (one byte a character when it fits).
enum : quint8 { Visivel = 1, Deslocado = 2, Altura = 4, Latin1 = 8 };

// Appends the bytes of v as they lie in memory, with no size or marker; Leitor::tira reads them
// back with memcpy at the same width and in the same byte order.
template <typename T> void poe(QByteArray &b, T v) { b.append(reinterpret_cast<const char *>(&v), sizeof v); }

// Writes a 32-bit character count, then two bytes per QChar, or one byte each when latin1 is set;
// for example, "Olá" takes 4+3 bytes with latin1 and 4+6 without.
void poeTexto(QByteArray &b, const QString &t, bool latin1) {
  const qsizetype n = t.size();
  poe<quint32>(b, quint32(n));
  if (!latin1) {
    b.append(reinterpret_cast<const char *>(t.constData()), n * qsizetype(sizeof(QChar)));
    return;
  }
  // Grows the array once and fills it in place; callers pass latin1 only after cabeEmLatin1, so
  // each unicode() value fits in the char.
  const qsizetype at = b.size();
  b.resize(at + n);
  char *d = b.data() + at;
  const QChar *s = t.constData();
  for (qsizetype i = 0; i < n; ++i)
    d[i] = char(s[i].unicode());
}

// An empty text also counts as fitting, so it takes the one-byte form.
bool cabeEmLatin1(const QString &t) {
  for (const QChar c : t)
    if (c.unicode() > 0xff)
      return false;
  return true;
}

// Reads back what poe and poeTexto wrote, from a byte range it does not own. A short read jumps to
// the end and clears ok_, so every later read also fails and yields zero or an empty text.
class Leitor {
public:
  Leitor(const char *p, const char *fim) : p_(p), fim_(fim) {}
  template <typename T> T tira() {
    T v{};
    if (fim_ - p_ < qsizetype(sizeof v)) {
      p_ = fim_;
      ok_ = false;
      return v;
    }
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  QString texto(bool latin1) {
    const qsizetype n = tira<quint32>();
    const qsizetype bytes = latin1 ? n : n * qsizetype(sizeof(QChar));
    // The count n comes from the bytes themselves; checking it against what remains keeps a bad
    // count from reading past fim_.
    if (fim_ - p_ < bytes) {
      p_ = fim_;
      ok_ = false;
      return {};
    }
    const char *p = p_;
    p_ += bytes;
    if (latin1)
      return QString::fromLatin1(p, n);
    QString t(n, Qt::Uninitialized);
    std::memcpy(t.data(), p, bytes);
    return t;
  }
  bool ok() const { return ok_; }

private:
  const char *p_;
  const char *fim_;
  bool ok_ = true;
};

} // namespace

// Numbers each band in the order cadaFaixa visits it; pages store these numbers rather than
// pointers, so the definition must outlive this object with its bands in place.
PaginasGuardadas::PaginasGuardadas(const ReportDefinition &d) {
  cadaFaixa(d, [this](const ReportBand &b) {
    numeros_.insert(&b, int(faixas_.size()));
    faixas_.append(&b);
  });
}

PaginasGuardadas::~PaginasGuardadas() = default;

// A page is stored as a band count, then each band's number (-1 if unknown), y and height. Each
// element follows with a flag byte, its offset and height only when they differ from zero and the
// designed height, and then its text. inicio_ holds each page's start in the whole stream, file
// plus buffer.
void PaginasGuardadas::guarda(const QVector<PlacedBand> &pagina) {
  inicio_.append(total_);
  const qsizetype antes = buffer_.size();
  poe<quint32>(buffer_, quint32(pagina.size()));
  for (const PlacedBand &f : pagina) {
    poe<qint32>(buffer_, numeros_.value(f.band, -1));
    poe<double>(buffer_, f.y);
    poe<double>(buffer_, f.height);
    const int n = f.band ? int(f.band->elements.size()) : 0;
    for (int i = 0; i < n; ++i) {
      const double altura = f.heights.value(i);
      const double desloca = f.offsets.value(i);
      const QString &texto = i < f.texts.size() ? f.texts[i] : QString();
      const bool latin1 = cabeEmLatin1(texto);
      // For example, an element that is shown, not moved and at its designed height, with text
      // "Total", gives Visivel|Latin1 = 9, and only that byte and the text follow.
      const quint8 marcas = (f.shown.value(i) ? Visivel : 0) | (desloca != 0 ? Deslocado : 0) |
                            (altura != f.band->elements[i].h ? Altura : 0) | (latin1 ? Latin1 : 0);
      poe<quint8>(buffer_, marcas);
      if (marcas & Deslocado)
        poe<double>(buffer_, desloca);
      if (marcas & Altura)
        poe<double>(buffer_, altura);
      poeTexto(buffer_, texto, latin1);
    }
  }
  // total_ counts the stream across file and buffer, so the offsets in inicio_ stay valid after
  // the buffer moves to the file.
  total_ += buffer_.size() - antes;
  if (buffer_.size() > kBufferMaximo && !semArquivo_)
    despeja();
}

// Appends the whole buffer at noArquivo_, the file's length so far, under trava_, which pagina()
// also takes. After one failure, semArquivo_ keeps every later page in memory.
void PaginasGuardadas::despeja() {
  QMutexLocker l(&trava_);
  if (!arquivo_) {
    arquivo_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tcerj-paginas-XXXXXX"));
    if (!arquivo_->open()) {
      arquivo_.reset();
      semArquivo_ = true;
      return;
    }
  }
  if (!arquivo_->seek(noArquivo_) || arquivo_->write(buffer_) != buffer_.size() || !arquivo_->flush()) {
    // A full disk: what did go stays there (it is read back from noArquivo_
    // on), the rest stays in memory.
    arquivo_->resize(noArquivo_);
    semArquivo_ = true;
    return;
  }
  noArquivo_ += buffer_.size();
  buffer_.resize(0); // keeps its capacity for the next pages
}

// The caller holds trava_. Bytes from noArquivo_ on are in buffer_, and earlier ones are in the
// file. A page lies wholly in one of them, because despeja only moves a buffer that holds complete
// pages.
QByteArray PaginasGuardadas::le(qint64 de, qint64 ate) const {
  if (de >= noArquivo_)
    return buffer_.mid(de - noArquivo_, ate - de);
  if (!arquivo_ || !arquivo_->seek(de))
    return {};
  return arquivo_->read(ate - de);
}

// An out-of-range index gives an empty page. The last page decoded is kept, so asking for it again
// skips the decoding.
QVector<PlacedBand> PaginasGuardadas::pagina(int i) const {
  QMutexLocker l(&trava_);
  if (i < 0 || i >= inicio_.size())
    return {};
  if (i == lida_)
    return paginaLida_;
  const QByteArray bytes = le(inicio_[i], i + 1 < inicio_.size() ? inicio_[i + 1] : total_);
  Leitor r(bytes.constData(), bytes.constData() + bytes.size());
  QVector<PlacedBand> p;
  const quint32 n = r.tira<quint32>();
  // The reserve is capped at 4096 because n is read from the stored bytes.
  p.reserve(r.ok() ? qMin<quint32>(n, 4096) : 0);
  for (quint32 k = 0; k < n && r.ok(); ++k) {
    PlacedBand f;
    const int numero = r.tira<qint32>();
    f.band = faixas_.value(numero, nullptr);
    f.y = r.tira<double>();
    f.height = r.tira<double>();
    // An unknown band number ends the page there, and the bands before it are still returned.
    if (!f.band)
      break;
    const int e = int(f.band->elements.size());
    f.texts.resize(e);
    f.offsets.resize(e);
    f.heights.resize(e);
    f.shown.resize(e);
    for (int j = 0; j < e; ++j) {
      const quint8 marcas = r.tira<quint8>();
      f.shown[j] = marcas & Visivel;
      f.offsets[j] = marcas & Deslocado ? r.tira<double>() : 0;
      f.heights[j] = marcas & Altura ? r.tira<double>() : f.band->elements[j].h;
      f.texts[j] = r.texto(marcas & Latin1);
    }
    // A band whose bytes ran out is dropped rather than returned half-filled.
    if (!r.ok())
      break;
    p.append(std::move(f));
  }
  lida_ = i;
  paginaLida_ = p;
  return p;
}

} // namespace tcerj::detail
