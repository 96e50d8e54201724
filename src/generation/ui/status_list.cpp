/*
 * Shows one row per generated file with a status image, plus a legend of the images. inicia
 * appends a row in state "2" and remembers it as the current row; conclui writes the final state
 * into that remembered row; limpa empties the list and forgets it, so conclui after limpa does
 * nothing until inicia runs again. Each row keeps its raw status code under Qt::UserRole beside
 * the icon. A double click opens the row's path in the editor set in the program's INI file, only
 * when both that file and the editor exist.
 */
#include "generation/ui/status_list.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "formatting/general_functions.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "shell/configuration.h"

// The images live in the static UI library: their resource must be registered
// by name, outside any namespace.
static void registraImagensGeracao() { Q_INIT_RESOURCE(generation_status); }

namespace tcerj {

namespace {

// Column indices, in the order of the header labels set in the constructor.
enum ColunaStatus { ColArquivo, ColLinhas, ColData, ColTamanho, ColCaminho };
// Data role under which each row's raw status code is stored in the first column.
constexpr int kPapelCodigo = Qt::UserRole;

} // namespace

// Codes "0" to "3" map to status_<code>.png and any other code, such as the legend's empty one, to
// nao_gerado.png; for example "1" gives ":/generation/status_1.png" and "9" gives the
// not-generated image.
QIcon ListaStatus::imagemStatus(const QString &codigo) {
  // Runs on every call because this method is static and may be used before any ListaStatus
  // exists.
  registraImagensGeracao();
  static const QStringList codigos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")};
  return QIcon(codigos.contains(codigo) ? QStringLiteral(":/generation/status_%1.png").arg(codigo)
                                        : QStringLiteral(":/generation/nao_gerado.png"));
}

ListaStatus::ListaStatus(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlStatus"));
  lstStatus = new QTreeWidget(this);
  lstStatus->setObjectName(QStringLiteral("lstStatus"));
  lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
  lstStatus->setRootIsDecorated(false);
  lstStatus->setUniformRowHeights(true);
  lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
  lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The last column, the path, takes all width left after the four fixed sections.
  lstStatus->header()->setStretchLastSection(true);
  lstStatus->header()->resizeSection(ColArquivo, 170);
  lstStatus->header()->resizeSection(ColLinhas, 70);
  lstStatus->header()->resizeSection(ColData, 90);
  lstStatus->header()->resizeSection(ColTamanho, 90);
  // The lambda lets the private abreArquivo serve the double-click signal.
  connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { abreArquivo(item); });

  auto *legenda = new QHBoxLayout;
  // Legend order is not code order; the empty code falls through imagemStatus to the not-generated
  // image.
  const std::pair<const char *, const char *> itens[] = {{"2", "Sendo Preenchido"},
                                                         {"1", "Gerado com Sucesso"},
                                                         {"0", "Dados incorretos no arquivo"},
                                                         {"3", "Nenhuma Informação Encontrada"},
                                                         {"", "Não Gerado"}};
  // n numbers the image and caption labels 0 to 4 for their object names.
  int n = 0;
  for (const auto &[codigo, texto] : itens) {
    auto *imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgLegenda%1").arg(n));
    imagem->setPixmap(imagemStatus(QString::fromLatin1(codigo)).pixmap(16, 16));
    auto *caption = new QLabel(QString::fromUtf8(texto), this);
    caption->setObjectName(QStringLiteral("lblLegenda%1").arg(n++));
    legenda->addWidget(imagem);
    legenda->addWidget(caption);
    legenda->addSpacing(12);
  }
  legenda->addStretch();

  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(lstStatus, 1);
  l->addLayout(legenda);
}

void ListaStatus::limpa() {
  lstStatus->clear();
  m_linhaAtual = nullptr;
}

void ListaStatus::inicia(const QString &arquivo) {
  // Giving the tree as parent appends the row at the end; the previous current row stays in the
  // list with whatever state it last received.
  m_linhaAtual = new QTreeWidgetItem(lstStatus, {arquivo});
  m_linhaAtual->setIcon(ColArquivo, imagemStatus(QStringLiteral("2")));
  m_linhaAtual->setData(ColArquivo, kPapelCodigo, QStringLiteral("2"));
  // Making the new row current and scrolling to it keeps the file in progress in view.
  lstStatus->setCurrentItem(m_linhaAtual);
  lstStatus->scrollToItem(m_linhaAtual);
}

void ListaStatus::conclui(const EstadoArquivo &estado) {
  QTreeWidgetItem *item = m_linhaAtual;
  if (!item)
    return;
  // Only a written file has lines, a date, a size and a path.
  if (estado.status == QLatin1String("1") || estado.status == QLatin1String("0")) {
    item->setText(ColLinhas, QString::number(estado.linhas));
    item->setText(ColData, estado.data);
    item->setText(ColTamanho, estado.tamanho);
    item->setText(ColCaminho, estado.caminho);
  }
  item->setIcon(ColArquivo, imagemStatus(estado.status));
  item->setData(ColArquivo, kPapelCodigo, estado.status);
}

int ListaStatus::alturaMinima() const {
  // Four times the first row's height plus the header's; for example 20-pixel rows and a 24-pixel
  // header give 104.
  return 4 * lstStatus->sizeHintForRow(0) + lstStatus->header()->sizeHint().height();
}

void ListaStatus::abreArquivo(QTreeWidgetItem *item) {
  if (!item)
    return;
  // Rows never concluded as written have no path text, so a double click on them does nothing.
  const QString caminho = item->text(ColCaminho).trimmed();
  // Both checks use the path as converted by caminhoHost, the same form that is then handed to the
  // program.
  if (caminho.isEmpty() || !QFileInfo::exists(caminhoHost(caminho)))
    return;
  // The setting is read on each double click, so an editor saved through TfrmCaminhoNotas (same
  // section and key) takes effect at once.
  const QString editor = IniFile(iniDoPrograma()).readString(QStringLiteral("DUVUD"), QStringLiteral("BLOCO_NOTAS"));
  if (editor.isEmpty() || !QFileInfo::exists(caminhoHost(editor)))
    return;
  // A failure to start the editor is not reported.
  EXECUTA_PROGRAMA(QStringLiteral("\"%1\" \"%2\"").arg(caminhoHost(editor), caminhoHost(caminho)));
}

} // namespace tcerj
