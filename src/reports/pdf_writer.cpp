// The PDF file itself: its objects, the pages and their content streams,
// pictures, and the whole file with its cross-reference table. The fonts are
// in pdf_fonts.cpp, the drawing of a page in pdf_content.cpp.
#include "reports/pdf_writer.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

#include "reports/detail/pdf_writer_internal.h"

namespace tcerj {

using detail::comprime;
using detail::kPtPorMm;
using detail::numero;
using detail::ref;

namespace {

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textoInfo(const QString &t) {
  QByteArray r("<FEFF");
  for (const QChar c : t)
    r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return r + '>';
}

} // namespace

// One deflate stream for the whole document, reset for each page: setting up
// zlib's tables for every page would cost more than compressing it.
struct PdfWriter::Compressor {
  z_stream z{};
  bool pronto = false;
  ~Compressor() {
    if (pronto)
      deflateEnd(&z);
  }
  // The zlib stream of `dados` (the fastest level: the pages are mostly text,
  // which compresses well anyway), appended to `saida`.
  void comprime(const QByteArray &dados, QByteArray &saida) {
    if (!pronto) {
      pronto = deflateInit(&z, 1) == Z_OK;
    } else {
      deflateReset(&z);
    }
    const qsizetype antes = saida.size();
    const uLong limite = deflateBound(&z, uLong(dados.size()));
    saida.resize(antes + qsizetype(limite));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data() + antes);
    z.avail_out = uInt(limite);
    if (!pronto || deflate(&z, Z_FINISH) != Z_STREAM_END) {
      // Without zlib the stream would not match its filter: store it raw
      // as a zlib stream of stored blocks instead.
      saida.resize(antes);
      saida += qCompress(dados, 0).mid(4);
      return;
    }
    saida.resize(antes + qsizetype(z.total_out));
  }
};

// ---------------------------------------------------------------- objects

PdfWriter::PdfWriter() : compressor_(std::make_unique<Compressor>()) {
  saida_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  objPaginas_ = novoObjeto();
  objRecursos_ = novoObjeto();
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::novoObjeto() {
  deslocamentos_.append(-1);
  return int(deslocamentos_.size());
}

void PdfWriter::comecaObjeto(int n) {
  // What came before a new object is final: past a megabyte it goes out.
  if (parte_ && saida_.size() >= 1024 * 1024) {
    parte_(saida_);
    entregue_ += saida_.size();
    saida_.resize(0); // the buffer is kept for what follows
  }
  deslocamentos_[n - 1] = entregue_ + saida_.size();
  saida_ += QByteArray::number(n) + " 0 obj\n";
}

void PdfWriter::beginPage(const QSizeF &mm) {
  paginas_.append(Pagina{mm, {}});
  abrePagina(int(paginas_.size()) - 1);
}

void PdfWriter::continuePage(int page) {
  if (page >= 0 && page < paginas_.size())
    abrePagina(page);
}

void PdfWriter::abrePagina(int page) {
  aberta_ = page;
  emTexto_ = false;
  papel_ = paginas_[page].papel;
  conteudo_.truncate(0);
  if (conteudo_.capacity() < 64 * 1024)
    conteudo_.reserve(64 * 1024);
  // Each stream of a page saves and restores the state, so that every one
  // starts as the page does: painting in black, no font chosen.
  conteudo_ += "q\n";
  rgbTraco_ = rgbFundo_ = qRgb(0, 0, 0);
  larguraTraco_ = -1;
  fonteAtual_ = nullptr;
  tamanhoAtual_ = -1;
}

void PdfWriter::endPage() {
  if (aberta_ < 0)
    return;
  fechaTexto();
  conteudo_ += "Q\n";
  const int objConteudo = novoObjeto();
  paginas_[aberta_].conteudos.append(objConteudo);
  comecaObjeto(objConteudo);
  if (conteudo_.size() < 512) {
    // A few words (a page count): not worth compressing.
    saida_ += "<< /Length " + QByteArray::number(conteudo_.size()) + " >>\nstream\n";
    saida_ += conteudo_;
  } else {
    const qsizetype inicio = saida_.size();
    saida_ += "<< /Length " + QByteArray(10, ' ') + " /Filter /FlateDecode >>\nstream\n";
    const qsizetype dados = saida_.size();
    compressor_->comprime(conteudo_, saida_);
    // The length goes in the room left for it.
    const QByteArray n = QByteArray::number(saida_.size() - dados);
    std::copy(n.cbegin(), n.cend(), saida_.begin() + inicio + 11);
  }
  saida_ += "\nendstream\nendobj\n";
  conteudo_.truncate(0); // the buffer is kept for the next page
  aberta_ = -1;
}

int PdfWriter::imagem(const QImage &img) {
  const auto it = imagensPorChave_.constFind(img.cacheKey());
  if (it != imagensPorChave_.cend())
    return *it;
  const bool alfa = img.hasAlphaChannel();
  const QImage rgb = img.convertToFormat(alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  QByteArray cores, transparencia;
  cores.reserve(rgb.width() * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar *l = rgb.constScanLine(y);
    if (!alfa) {
      cores.append(reinterpret_cast<const char *>(l), rgb.width() * 3);
      continue;
    }
    for (int x = 0; x < rgb.width(); ++x) {
      cores.append(reinterpret_cast<const char *>(l + x * 4), 3);
      transparencia.append(char(l[x * 4 + 3]));
    }
  }
  int mascara = 0;
  if (alfa) {
    mascara = novoObjeto();
    const QByteArray z = comprime(transparencia, 6);
    comecaObjeto(mascara);
    saida_ += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
              QByteArray::number(rgb.height()) +
              " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
              QByteArray::number(z.size()) + " >>\nstream\n" + z + "\nendstream\nendobj\n";
  }
  const int obj = novoObjeto();
  const QByteArray z = comprime(cores, 6);
  comecaObjeto(obj);
  saida_ += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
            QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (mascara)
    saida_ += " /SMask " + ref(mascara);
  saida_ += " /Filter /FlateDecode /Length " + QByteArray::number(z.size()) + " >>\nstream\n" + z +
            "\nendstream\nendobj\n";
  imagens_.append(obj);
  const int indice = int(imagens_.size()) - 1;
  imagensPorChave_.insert(img.cacheKey(), indice);
  return indice;
}

QByteArray PdfWriter::finish() {
  endPage();
  QVector<int> objPaginas;
  for (const Pagina &p : std::as_const(paginas_)) {
    const int obj = novoObjeto();
    objPaginas.append(obj);
    comecaObjeto(obj);
    saida_ += "<< /Type /Page /Parent " + ref(objPaginas_) + " /MediaBox [0 0 ";
    numero(saida_, p.papel.width() * kPtPorMm);
    saida_ += ' ';
    numero(saida_, p.papel.height() * kPtPorMm);
    saida_ += "] /Resources " + ref(objRecursos_) + " /Contents [";
    for (int i = 0; i < p.conteudos.size(); ++i) {
      if (i)
        saida_ += ' ';
      saida_ += ref(p.conteudos[i]);
    }
    saida_ += "] >>\nendobj\n";
  }
  escreveFontes();
  comecaObjeto(objRecursos_);
  saida_ += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
  for (const auto &f : std::as_const(fontes_))
    saida_ += ' ' + f->recurso + ' ' + ref(f->objeto);
  saida_ += " >> /XObject <<";
  for (int i = 0; i < imagens_.size(); ++i)
    saida_ += " /Im" + QByteArray::number(i) + ' ' + ref(imagens_[i]);
  for (int i = 0; i < formas_.size(); ++i)
    saida_ += " /Fm" + QByteArray::number(i) + ' ' + ref(formas_[i]);
  saida_ += " >> >>\nendobj\n";
  comecaObjeto(objPaginas_);
  saida_ += "<< /Type /Pages /Count " + QByteArray::number(objPaginas.size()) + " /Kids [";
  for (int i = 0; i < objPaginas.size(); ++i) {
    if (i)
      saida_ += ' ';
    saida_ += ref(objPaginas[i]);
  }
  saida_ += "] >>\nendobj\n";
  const int catalogo = novoObjeto();
  comecaObjeto(catalogo);
  saida_ += "<< /Type /Catalog /Pages " + ref(objPaginas_) + " >>\nendobj\n";
  const int info = novoObjeto();
  comecaObjeto(info);
  saida_ += "<< /Title " + textoInfo(titulo_) + " /Creator " + textoInfo(criador_) + " /Producer " +
            textoInfo(criador_) + " >>\nendobj\n";
  const qint64 xref = entregue_ + saida_.size();
  saida_ += "xref\n0 " + QByteArray::number(deslocamentos_.size() + 1) + "\n0000000000 65535 f\r\n";
  for (const qint64 d : std::as_const(deslocamentos_))
    saida_ += QByteArray::number(qMax<qint64>(0, d)).rightJustified(10, '0') + " 00000 n\r\n";
  saida_ += "trailer\n<< /Size " + QByteArray::number(deslocamentos_.size() + 1) + " /Root " + ref(catalogo) +
            " /Info " + ref(info) + " >>\nstartxref\n";
  saida_ += QByteArray::number(xref);
  saida_ += "\n%%EOF\n";
  if (parte_) {
    parte_(saida_);
    entregue_ += saida_.size();
    saida_ = QByteArray();
    return {};
  }
  return std::move(saida_);
}

} // namespace tcerj
