#include "data/ui/date_editor.h"

#include "platform/messages.h"

namespace tcerj {

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
} // namespace

CaixaData::CaixaData(QWidget *parent) : QLineEdit(parent) {
  // Optional digits: a box partly filled or emptied is still taken by the
  // editor, and estado() says whether it is a date.
  setInputMask(QStringLiteral("00/00/0000;_"));
}

CaixaData::Estado CaixaData::estadoDe(const QString &texto, QDate *data) {
  QString digitos;
  for (const QChar c : texto) {
    if (c.isDigit())
      digitos += c;
    else if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace())
      return Estado::Invalida;
  }
  if (digitos.isEmpty())
    return Estado::Vazia;
  // With the bars the parts are read where they stand; a digit missing in
  // any of them is no date.
  const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
  if (digitos.size() != 8 || !d.isValid())
    return Estado::Invalida;
  if (texto.contains(QLatin1Char('/'))) {
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3 || partes[0].trimmed().size() != 2 || partes[1].trimmed().size() != 2
        || partes[2].trimmed().size() != 4)
      return Estado::Invalida;
  }
  if (data)
    *data = d;
  return Estado::Valida;
}

QDate CaixaData::data() const {
  QDate d;
  return estadoDe(text(), &d) == Estado::Valida ? d : QDate();
}

void CaixaData::setData(const QDate &data) {
  setText(data.isValid() ? data.toString(kFormato) : QString());
}

QString CaixaData::textoNormalizado() const {
  const QDate d = data();
  return d.isValid() ? d.toString(kFormato) : QString();
}

bool CaixaData::confereOuAvisa() {
  if (estado() != Estado::Invalida)
    return true;
  aviso(kMensagemDataInvalida);
  setFocus(Qt::OtherFocusReason);
  return false;
}

QString mensagemDataInvalida(const QString &qual, const QString &digitado) {
  if (qual.isEmpty() && digitado.isEmpty())
    return kMensagemDataInvalida;
  return kMensagemDataInvalida + QStringLiteral("\n\n") + (qual.isEmpty() ? digitado : qual + QStringLiteral(": ") + digitado);
}

} // namespace tcerj
