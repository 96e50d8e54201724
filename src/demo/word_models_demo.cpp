/*
 * Produces the demo's model documents as RTF text and writes them into a folder. A static table
 * pairs each file name with a title and the labels of the blanks to fill in. nomesDosModelosWord
 * lists the names in table order. documentoDoModelo looks a name up and builds its document under
 * the municipality's name, and escreveModelosWord does both for every entry. All text passes
 * through rtf, which converts it to code page 1252 and escapes it.
 */
#include "demo/word_models_demo.h"

#include <QDir>
#include <QSaveFile>

#include "platform/cp1252.h"

namespace tcerj::demo {
namespace {

// File names are read as Latin-1, while titles and labels are read as UTF-8. Each label becomes
// one line to fill in.
struct Modelo {
  const char *arquivo;
  const char *titulo;
  QList<const char *> campos;
};

// Built once, on the first call, and shared by every later call.
const QList<Modelo> &modelos() {
  static const QList<Modelo> lista = {
      {"Modelo.01.doc", "RELAÇÃO DOS RESPONSÁVEIS",
       {"Nome", "Cargo", "CPF", "Período de Gestão", "Endereço"}},
      {"Modelo.07.doc", "TERMO DE VERIFICAÇÃO DOS VALORES EXISTENTES NA TESOURARIA",
       {"Saldo em Caixa", "Saldo em Bancos", "Data da Verificação", "Tesoureiro"}},
      {"Modelo.08.doc", "RELATÓRIO DO RESPONSÁVEL PELO SETOR CONTÁBIL",
       {"Responsável", "CRC", "Período", "Observações"}},
      {"Modelo.09.doc", "TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE",
       {"Responsável que Transfere", "Responsável que Assume", "Data"}},
      {"Modelo.10.doc", "TERMO DE ENTREGA DE BENS E VALORES",
       {"Entregue por", "Recebido por", "Relação dos Bens", "Data"}},
      {"Modelo.13.doc", "TERMO DE CONFERÊNCIA ANUAL",
       {"Comissão", "Bens Conferidos", "Divergências", "Data"}},
      {"Modelo.14.doc", "PRONUNCIAMENTO DO DIRIGENTE", {"Dirigente", "Pronunciamento", "Data"}},
      {"Modelo.15.doc", "DECLARAÇÃO DO RESPONSÁVEL PELO SETOR CONTÁBIL",
       {"Responsável", "CRC", "Declaração", "Data"}},
      {"Modelo.16.doc", "TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE (PATRIMÔNIO)",
       {"Responsável que Transfere", "Responsável que Assume", "Data"}},
      {"Modelo.19.doc", "TERMO DE ENTREGA DE BENS E VALORES (PATRIMÔNIO)",
       {"Entregue por", "Recebido por", "Relação dos Bens", "Data"}},
      {"Modelo.22.doc", "BENS EM ALMOXARIFADO - TERMO DE VERIFICAÇÃO",
       {"Almoxarifado", "Itens Verificados", "Divergências", "Data"}},
      {"Modelo.23.doc", "BENS EM ALMOXARIFADO - PRONUNCIAMENTO DO DIRIGENTE",
       {"Dirigente", "Pronunciamento", "Data"}},
      {"Modelo.24.doc", "BENS EM ALMOXARIFADO - DECLARAÇÃO DO RESPONSÁVEL PELO SETOR CONTÁBIL",
       {"Responsável", "CRC", "Declaração", "Data"}},
      {"Modelo.25.doc", "BENS EM ALMOXARIFADO - TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE",
       {"Responsável que Transfere", "Responsável que Assume", "Data"}},
      {"Modelo.26.doc", "BENS EM ALMOXARIFADO - TERMO DE ENTREGA DE BENS E VALORES",
       {"Entregue por", "Recebido por", "Relação dos Itens", "Data"}},
  };
  return lista;
}

// RTF text: ASCII with the 1252 bytes above 127 written as \'hh.
QByteArray rtf(const QString &texto) {
  QByteArray saida;
  // Escaping is decided byte by byte on the converted text, not on the UTF-16 characters.
  for (const char c : paraCp1252(texto)) {
    const auto b = static_cast<unsigned char>(c);
    // Backslash and braces are RTF control characters, so each is prefixed with a backslash: a '{'
    // is written as \{.
    if (b == '\\' || b == '{' || b == '}') {
      saida += '\\';
      saida += char(b);
    } else if (b >= 128) {
      // Bytes above 127 become \'hh with two lowercase hex digits, so byte 200 is written as \'c8.
      saida += QByteArray("\\'") + QByteArray::number(b, 16).rightJustified(2, '0');
    } else {
      saida += char(b);
    }
  }
  return saida;
}

} // namespace

QStringList nomesDosModelosWord() {
  QStringList nomes;
  for (const Modelo &m : modelos())
    nomes << QString::fromLatin1(m.arquivo);
  return nomes;
}

QByteArray documentoDoModelo(const QString &arquivo, const QString &municipio) {
  for (const Modelo &m : modelos()) {
    if (QString::fromLatin1(m.arquivo) != arquivo)
      continue;
    // The model number is the two characters after "Modelo.", so "Modelo.07.doc" gives "07". This
    // holds because every name in the table has that shape.
    const QString numero = arquivo.mid(7, 2);
    // Declares code page 1252 and a single font. Page size and margins are given in twips.
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
                     "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\fs22\r\n";
    doc += "{\\qc\\b\\fs26 " + rtf(municipio) + "\\par}\r\n";
    doc += "{\\qc\\fs20 " + rtf(QStringLiteral("Deliberação TCE-RJ Nº 200/96 - Modelo %1").arg(numero)) + "\\par}\r\n\\par\r\n";
    doc += "{\\qc\\b " + rtf(QString::fromUtf8(m.titulo)) + "\\par}\r\n\\par\r\n";
    doc += rtf(QStringLiteral("Exercício: ____________    Mês de Referência: ____________")) + "\\par\\par\r\n";
    // Each label becomes "Label: " followed by 50 underscores, then a blank line.
    for (const char *campo : m.campos)
      doc += rtf(QString::fromUtf8(campo) + QStringLiteral(": ") + QString(50, QLatin1Char('_'))) + "\\par\\par\r\n";
    doc += "\\par\r\n{\\i " + rtf(QStringLiteral("Documento de demonstração: preencha os campos e salve esta cópia.")) + "\\par}\r\n";
    doc += "\\par\\par{\\qc " + rtf(QStringLiteral("______________________________________")) + "\\par "
           + rtf(QStringLiteral("Assinatura")) + "\\par}\r\n}\r\n";
    return doc;
  }
  // A name not in the table gives an empty array.
  return {};
}

// Stops at the first model that fails and, when motivo is non-null, puts the file name and error
// text there. Files committed before the failure stay on disk.
bool escreveModelosWord(const QString &pastaRj, const QString &municipio, QString *motivo) {
  const QDir pasta(pastaRj);
  for (const QString &nome : nomesDosModelosWord()) {
    QSaveFile f(pasta.filePath(nome));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore leaves any earlier file of that name untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(documentoDoModelo(nome, municipio)) < 0 || !f.commit()) {
      if (motivo)
        *motivo = QStringLiteral("não foi possível gravar %1: %2").arg(f.fileName(), f.errorString());
      return false;
    }
  }
  return true;
}

} // namespace tcerj::demo
