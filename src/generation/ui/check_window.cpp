/*
 * Shows a check's findings in a dialog. The constructor turns each finding into a row of an
 * in-memory table, puts a MemTableModel with the column titles over it, and gives it to a grid
 * whose column headers cannot be clicked, so the rows stay in the check's order. The summary lines
 * sit above the grid in bold. The result and the parameters are moved in and kept for the dialog's
 * whole life, because "Imprimir" builds its report from them later.
 */
#include "generation/ui/check_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/mem_table.h"
#include "data/mem_table_model.h"
#include "data/ui/data_grid.h"
#include "generation/check/check_report.h"
#include "platform/ui/wait_window.h"
#include "reports/ui/report_preview.h"

namespace tcerj {

namespace {

// The field names of the table: the same names are the row keys in pacoteDosAchados and the
// model's fields in the constructor, so a rename must change all three places.
const char *const kColunas[] = {"ARQUIVO", "LINHA", "CAMPO", "CONTEUDO", "PROBLEMA"};

// Every column is typed "string" with size 0, and the rows follow the findings in the result's
// order. A finding with an empty file name shows "(pasta)" under ARQUIVO.
DataPacket pacoteDosAchados(const ResultadoConferencia &r) {
  DataPacket p;
  for (const char *c : kColunas)
    p.campos.append({QString::fromLatin1(c), QStringLiteral("string"), 0});
  for (const AchadoConferencia &a : r.achados)
    p.linhas.append({{QStringLiteral("ARQUIVO"), a.arquivo.isEmpty() ? QStringLiteral("(pasta)") : a.arquivo},
                     {QStringLiteral("LINHA"), textoLinha(a)},
                     {QStringLiteral("CAMPO"), a.nomeDoCampo()},
                     {QStringLiteral("CONTEUDO"), a.conteudo},
                     {QStringLiteral("PROBLEMA"), textoProblema(a)}});
  return p;
}

} // namespace

TfrmConferencia::TfrmConferencia(ResultadoConferencia resultado, ParametrosConferencia parametros, QWidget *parent)
    : QDialog(parent), m_resultado(std::move(resultado)), m_parametros(std::move(parametros)),
      m_achados(new MemTable(this)) {
  setObjectName(QStringLiteral("TfrmConferencia"));
  // The title carries the checked folder, e.g. "Conferir Arquivos - C:\Envio".
  setWindowTitle(QStringLiteral("Conferir Arquivos - %1").arg(m_resultado.pasta));

  // The summary lines are joined with newlines into one label, and word wrap keeps long lines
  // inside the dialog's width.
  lblResumo = new QLabel(m_resultado.resumo().join(QLatin1Char('\n')), this);
  lblResumo->setObjectName(QStringLiteral("lblResumo"));
  lblResumo->setWordWrap(true);
  QFont f = lblResumo->font();
  f.setBold(true);
  lblResumo->setFont(f);

  m_achados->carregaPacote(pacoteDosAchados(m_resultado));
  // Each pair maps a field to its column title; LINHA is right-aligned like a number, and the
  // field CONTEUDO is titled with its accent.
  m_modelo = new MemTableModel(m_achados,
                               {{QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO")},
                                {QStringLiteral("LINHA"), QStringLiteral("LINHA"), Qt::AlignRight | Qt::AlignVCenter},
                                {QStringLiteral("CAMPO"), QStringLiteral("CAMPO")},
                                {QStringLiteral("CONTEUDO"), QStringLiteral("CONTEÚDO")},
                                {QStringLiteral("PROBLEMA"), QStringLiteral("PROBLEMA")}},
                               this);
  grdConferencia = new QTableView(this);
  grdConferencia->setObjectName(QStringLiteral("grdConferencia"));
  configuraGrade(grdConferencia, m_modelo);
  // In the check's order (file by file, line by line), as the error log.
  QObject::disconnect(grdConferencia->horizontalHeader(), &QHeaderView::sectionClicked, grdConferencia, nullptr);
  grdConferencia->horizontalHeader()->setSectionsClickable(false);
  // The first four columns get fixed pixel widths, and PROBLEMA (index 4) stretches over whatever
  // width is left.
  grdConferencia->horizontalHeader()->resizeSection(0, 110);
  grdConferencia->horizontalHeader()->resizeSection(1, 60);
  grdConferencia->horizontalHeader()->resizeSection(2, 230);
  grdConferencia->horizontalHeader()->resizeSection(3, 160);
  grdConferencia->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);

  auto *botoes = new QDialogButtonBox(this);
  // "Imprimir" has ActionRole, so clicking it does not close the dialog; only "Fechar", with
  // RejectRole, reaches reject().
  auto *imprimir = botoes->addButton(QStringLiteral("&Imprimir"), QDialogButtonBox::ActionRole);
  imprimir->setObjectName(QStringLiteral("btnImprimirConferencia"));
  auto *fechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
  fechar->setObjectName(QStringLiteral("btnFecharConferencia"));
  connect(imprimir, &QPushButton::clicked, this, &TfrmConferencia::imprime);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *l = new QVBoxLayout(this);
  l->addWidget(lblResumo);
  // The stretch factor 1 gives the grid all the height that the label and the buttons do not use.
  l->addWidget(grdConferencia, 1);
  l->addWidget(botoes);
  resize(980, 520);
}

// The wait window lives only inside the inner scope, while the rows are built and the pages laid
// out, and the layout's progress callback moves its percentage. It closes before the modal preview
// opens, and the method returns only when the preview is closed.
void TfrmConferencia::imprime() {
  ReportDocument doc;
  {
    WaitScope aguarde(this);
    ReportRowTable linhas = linhasRelatorioConferencia(m_resultado);
    doc = ReportEngine::layout(relatorioConferencia(m_resultado, m_parametros), linhas,
                               [&aguarde](int p) { aguarde.window().setPercent(p); });
  }
  PreviewOptions opcoes;
  opcoes.caption = kTituloConferencia;
  ReportPreview preview(std::move(doc), opcoes, this);
  preview.setObjectName(QStringLiteral("previewConferencia"));
  preview.exec();
}

} // namespace tcerj
