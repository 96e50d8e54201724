#pragma once
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "reports/report_definition.h"

namespace tcerj {

// A PDF written straight from the report's own drawing calls: text in the
// fonts the reports ask for (embedded, only the glyphs used), lines, boxes,
// fills and pictures, in millimetres from the paper's top left corner.
//
// It does no text shaping: each character of code page 1252 is one glyph with
// the advance the font gives it, which is all the reports print (a character
// 1252 cannot hold prints as "?"). So a page costs what its text weighs, not
// what a general painting engine spends on a glyph run.
class PdfWriter {
public:
  PdfWriter();
  ~PdfWriter();
  PdfWriter(const PdfWriter &) = delete;
  PdfWriter &operator=(const PdfWriter &) = delete;

  // Loads a font on the calling thread. A writer drawn on by another thread
  // (a page drawn as soon as it is laid out) has its fonts loaded first, on
  // the thread that calls finish(): fonts belong to the thread that loads
  // them. After fixFonts(), a font not loaded prints in the closest one loaded.
  void prepareFont(const ReportFont &f) { fonte(f); }
  void fixFonts() { fontesFixas_ = true; }

  void setTitle(const QString &t) { titulo_ = t; }
  void setCreator(const QString &c) { criador_ = c; }

  // A new page; what is drawn until endPage() is its content.
  void beginPage(const QSizeF &mm);
  // Draws again on a page already ended, over what it holds (a page count
  // known only at the end).
  void continuePage(int page);
  void endPage();

  void fillRect(const QRectF &mm, const QColor &cor);
  void strokeRect(const QRectF &mm, double penMm, const QColor &cor);
  void line(const QPointF &a, const QPointF &b, double penMm, const QColor &cor);
  // The text in the rectangle as a report element prints it: aligned by
  // `alinhamento`, broken at spaces to the width when `quebra` (explicit line
  // ends always break), never clipped and never outside the rectangle: a line
  // wider than it, or lines (more than one) taller than it, print in the
  // largest size that fits.
  void text(const QRectF &mm, const ReportFont &fonte, Qt::Alignment alinhamento, bool quebra,
            const QColor &cor, const QString &texto);
  // The picture scaled into the rectangle as given.
  void image(const QRectF &mm, const QImage &img);

  // A drawing used many times (the frames of a list's line): what is drawn
  // between beginForm() and endForm() goes into it, in the open page's
  // coordinates; placeForm() draws it again, moved down by `dyMm`.
  void beginForm();
  int endForm();
  void placeForm(int form, double dyMm);

  // Where the file goes as it is made, a part at a time (between objects),
  // instead of being kept whole in memory until finish().
  void setOutput(std::function<void(const QByteArray &)> parte) { parte_ = std::move(parte); }

  int pageCount() const { return int(paginas_.size()); }
  // The whole file; with an output, what was left of it, given there (and
  // an empty result).
  QByteArray finish();

  struct Fonte; // one font as embedded: glyphs, widths, metrics
  struct Compressor;

private:
  Fonte &fonte(const ReportFont &f);
  Fonte &fonteDoPedido(const ReportFont &f);
  int imagem(const QImage &img);
  int novoObjeto();
  void comecaObjeto(int n);
  void cor(const QColor &c, bool traco);
  void abrePagina(int page);
  void fechaTexto(); // ends the open text object, if any
  void retangulo(const QRectF &mm); // "x y w h" of a rectangle
  bool caneta(double penMm, const QColor &c); // false: no line to draw
  void escreveFontes(); // the font objects, at the end

  QByteArray saida_;
  qint64 entregue_ = 0; // bytes given to the output before saida_
  std::function<void(const QByteArray &)> parte_;
  QVector<qint64> deslocamentos_; // by object number - 1
  struct Pagina {
    QSizeF papel;          // mm
    QVector<int> conteudos; // content stream objects, drawn in this order
  };
  QVector<Pagina> paginas_; // page objects are written at the end
  int aberta_ = -1;         // the page being drawn
  int objPaginas_ = 0, objRecursos_ = 0;
  QByteArray conteudo_; // the open page's drawing
  QByteArray texto1252_; // a text being written, in code page 1252
  QSizeF papel_;        // the open page's paper, mm
  QHash<QString, std::shared_ptr<Fonte>> fontesPorPedido_;
  QVector<std::shared_ptr<Fonte>> fontes_;
  QHash<qint64, int> imagensPorChave_;
  QVector<int> imagens_; // XObject numbers
  QVector<int> formas_;  // form XObject numbers
  struct Estado {
    QByteArray conteudo;
    QRgb traco, fundo;
    double largura, tamanho;
    const Fonte *fonte;
  };
  std::optional<Estado> fora_; // the page's drawing while a form is drawn
  QString titulo_, criador_;
  // State of the open page's content, so that repeated values are not repeated.
  QRgb rgbTraco_ = 0, rgbFundo_ = 0;
  ReportFont ultimoPedido_;
  Fonte *ultimaFonte_ = nullptr;
  bool fontesFixas_ = false;
  std::unique_ptr<Compressor> compressor_;
  double larguraTraco_ = -1;
  const Fonte *fonteAtual_ = nullptr;
  double tamanhoAtual_ = -1;
  bool emTexto_ = false;            // a text object is open
  double xLinha_ = 0, yLinha_ = 0;  // where its last line starts, pt
};

} // namespace tcerj
