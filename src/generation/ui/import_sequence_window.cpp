/*
 * Shows, in a modal dialog, the text list that textoListaImportacao builds for one output folder,
 * in a fixed-width font with no wrapping. The constructor builds the controls, sizes the window to
 * the list's width and fills the list at once through verificarNovamente, which reruns the builder
 * on the same stored folder each time it is called. imprimir turns the text currently shown back
 * into report rows and previews them. mostraSequenciaImportacao creates the dialog on the stack
 * and blocks in exec until it closes.
 */
#include "generation/ui/import_sequence_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "generation/import_sequence.h"
#include "reports/ui/report_preview.h"

namespace tcerj {

// The folder text is taken once here and kept in m_caminho, so "Verificar Novamente" lists this
// folder again, not whatever the generation window holds later.
TfrmSequenciaImportacao::TfrmSequenciaImportacao(const QString &edCaminho, QWidget *parent)
    : QDialog(parent), m_caminho(edCaminho) {
  setObjectName(QStringLiteral("frmSequenciaImportacao"));
  setWindowTitle(QStringLiteral("Relação de Arquivos para Importar"));

  lblTitulo = new QLabel(QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setAlignment(Qt::AlignCenter);
  QFont negrito = lblTitulo->font();
  negrito.setBold(true);
  negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
  lblTitulo->setFont(negrito);

  mmLista = new QPlainTextEdit(this);
  mmLista->setObjectName(QStringLiteral("mmLista"));
  mmLista->setReadOnly(true);
  // No wrapping keeps each line of the list on one screen line, so its columns stay aligned.
  mmLista->setLineWrapMode(QPlainTextEdit::NoWrap);
  // If "Courier New" is not installed, the TypeWriter hint lets Qt pick another fixed-pitch font,
  // which the column layout of the list needs.
  QFont fixa(QStringLiteral("Courier New"));
  fixa.setStyleHint(QFont::TypeWriter);
  fixa.setPointSize(9);
  mmLista->setFont(fixa);

  btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
  btnVerificar = new QPushButton(QStringLiteral("Verificar Novamente"), this);
  btnVerificar->setObjectName(QStringLiteral("btnVerificar"));
  btnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
  btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
  for (QPushButton *b : {btnImprimir, btnVerificar, btnVoltar})
    b->setAutoDefault(false);

  auto *botoes = new QHBoxLayout;
  botoes->addWidget(btnImprimir);
  botoes->addWidget(btnVerificar);
  botoes->addStretch();
  botoes->addWidget(btnVoltar);
  auto *coluna = new QVBoxLayout(this);
  coluna->addWidget(lblTitulo);
  coluna->addWidget(mmLista, 1);
  coluna->addLayout(botoes);

  connect(btnImprimir, &QPushButton::clicked, this, &TfrmSequenciaImportacao::imprimir);
  connect(btnVerificar, &QPushButton::clicked, this, &TfrmSequenciaImportacao::verificarNovamente);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);

  // Wide enough for the 98 columns of the list.
  const int largura = QFontMetrics(fixa).horizontalAdvance(QString(100, QLatin1Char('='))) + 60;
  resize(qMax(largura, 640), 560);
  // Filling the list here means the dialog opens already showing the folder's contents.
  verificarNovamente();
}

QString TfrmSequenciaImportacao::texto() const { return mmLista->toPlainText(); }

void TfrmSequenciaImportacao::verificarNovamente() {
  mmLista->setPlainText(textoListaImportacao(m_caminho));
}

void TfrmSequenciaImportacao::imprimir() {
  // Rows come from the text on screen, so the preview matches what was last shown even if the
  // folder changed since.
  ReportRowTable linhas = linhasSequenciaImportacao(texto());
  PreviewOptions opcoes;
  opcoes.caption = kTituloSequencia;
  mostraRelatorio(relatorioSequenciaImportacao(), linhas, opcoes, this);
}

void mostraSequenciaImportacao(const QString &edCaminho, QWidget *parent) {
  // Stack object: the dialog is destroyed when this function returns after exec.
  TfrmSequenciaImportacao janela(edCaminho, parent);
  janela.exec();
}

} // namespace tcerj
