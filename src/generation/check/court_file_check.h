#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "formatting/record_fields.h"

namespace tcerj {

struct Layout;

// "Conferir Arquivos": a folder of court files read back as the court reads
// them and every line tested against its layout's field table (widths and
// kinds as the layouts declare them), whatever made the files.

// The set the folder must hold.
struct ParametrosConferencia {
  int mes = 0;       // reference month, 1 to 12
  int exercicio = 0; // exercise year (CADCLI.MEXER): the period's year, the layouts' widths and existence
  QString unidade;   // court unit code every file must carry; empty: only the same in every file
  bool ignorarContas = false;
};

// One thing wrong. Line 0 is the file as a whole; field 0 the line as a whole.
struct AchadoConferencia {
  QString arquivo;
  qint64 linha = 0;
  int campo = 0;   // the field's place in the layout's table, from 1
  int coluna = 0;  // its first column in the line, from 1
  int largura = 0; // its width
  FieldKind tipo = FieldKind::Text;
  QString descricao; // what is wrong, in Portuguese
  QString conteudo;  // the field's text as the file has it (trailing blanks kept)
  // A code the court's tables reject: a fault of the data, which the run's
  // log lists too, not of the file.
  bool erroDeDado = false;

  // The field as a reader names it: "campo 6 (data, colunas 127 a 134)";
  // empty for the line or the file as a whole.
  QString nomeDoCampo() const;
  // One line: file, line, field, its text, what is wrong.
  QString texto() const;
};

struct ResultadoConferencia {
  QString pasta;
  QList<AchadoConferencia> achados;
  QStringList arquivos; // the court files read, in the run's order
  qint64 linhas = 0;    // lines read
  QStringList periodos; // the reference periods the files state, "03/2010", sorted
  QStringList unidades; // the unit codes the files carry, sorted
  QStringList ausentes; // layouts of the exercise without a file (a month without rows has none)
  QStringList avisos;   // what could not be checked, and why (a court table that cannot be read)
  qint64 omitidos = 0;  // findings left out past the limit per file

  // No fault in the files (a code the court's tables reject is the data's).
  bool limpo() const { return omitidos == 0 && errosDeDados() == achados.size(); }
  qint64 errosDeDados() const;
  bool misturaPeriodos() const { return periodos.size() > 1; }
  bool misturaUnidades() const { return unidades.size() > 1; }
  // Plain sentences for the top of the list: the folder mixes months or
  // entities, how many findings, what could not be checked.
  QStringList resumo() const;
};

// Findings kept per file: a file of another month would otherwise give one
// per line; the rest are counted in `omitidos`.
inline constexpr int kAchadosPorArquivo = 200;

// Checks the court files of `pasta`: every file named in the court's table of
// layouts, or only those of `somente` (file names) when given. Nothing is
// written; an unreadable folder or file is a finding.
ResultadoConferencia confereArquivos(const QString &pasta, const ParametrosConferencia &p,
                                     const QStringList &somente = {});
// A file a run wrote: its path and the layout that wrote it.
struct ArquivoGerado {
  QString caminho;
  const Layout *layout;
};
// The files a run wrote, each against the layout that wrote it (its field
// table): the check a run ends with.
ResultadoConferencia confereArquivos(const QString &pasta, const ParametrosConferencia &p,
                                     const QList<ArquivoGerado> &arquivos);

// The kind of a field as a finding names it ("data", "valor", ...).
QString nomeDoTipo(FieldKind tipo);

} // namespace tcerj
