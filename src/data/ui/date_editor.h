#pragma once
#include <QDate>
#include <QLineEdit>

namespace tcerj {

// The one date editor of the program, for boxes and grid cells: the mask
// dd/mm/aaaa, filled from the left as the digits are typed ("15032010" reads
// 15/03/2010). A date that does not exist is refused with kMensagemDataInvalida
// and the text stays as typed until it is corrected or cancelled.
class CaixaData : public QLineEdit {
  Q_OBJECT
public:
  explicit CaixaData(QWidget *parent = nullptr);

  enum class Estado { Vazia, Valida, Invalida };
  // How a typed text reads: nothing typed (blanks, the mask's "_" and bars
  // only), a date that exists, or anything else ("31/04/2010", "ab31042010",
  // "1503201").
  static Estado estadoDe(const QString &texto, QDate *data = nullptr);

  Estado estado() const { return estadoDe(text()); }
  QDate data() const; // invalid unless estado() is Valida
  void setData(const QDate &data); // an invalid date empties the box
  // The text as a grid cell stores it: "dd/MM/yyyy", or empty.
  QString textoNormalizado() const;

  // False, after telling the clerk and putting the focus back here, when the
  // text is not a date; an empty box passes.
  bool confereOuAvisa();
};

// The one wording of a date that does not exist.
inline const QString kMensagemDataInvalida = QStringLiteral("Data Inválida!");
// The same wording naming the date: "Data Inválida!\n\nData Inicial: 31/02/2010".
QString mensagemDataInvalida(const QString &qual, const QString &digitado);

} // namespace tcerj
