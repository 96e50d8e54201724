// The core (everything outside a ui/ folder) works without a window system:
// no file of it includes a Widgets or PrintSupport header.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(Layering, CoreIncludesNoWidgetsOrPrintSupportHeader) {
  // Widgets and PrintSupport classes, and the modules' own headers.
  const QRegularExpression proibido(QStringLiteral(
      R"(^\s*#\s*include\s*[<"](QtWidgets/|QtPrintSupport/|QWidget|QApplication|QDialog|QMainWindow|)"
      R"(QMessageBox|QLabel|QPushButton|QLineEdit|QComboBox|QTableView|QTreeWidget|QAbstractItemView|)"
      R"(QStyledItemDelegate|QProgressBar|QFileDialog|QPrinter|QPrintDialog|QPrintPreview|QLayout|QBoxLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QSplitter|QMenu|QAction\b))"),
      QRegularExpression::MultilineOption);
  QStringList achados;
  int lidos = 0;
  QDirIterator it(QStringLiteral(TCERJ_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    if (caminho.contains(QLatin1String("/ui/")))
      continue;
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    ++lidos;
    const QString texto = QString::fromUtf8(f.readAll());
    const auto m = proibido.match(texto);
    if (m.hasMatch())
      achados << caminho + QStringLiteral(": ") + m.captured(0).trimmed();
  }
  EXPECT_GT(lidos, 20); // the walk found the sources
  EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

// Each folder of src/ and the folders it may include from. A layer includes
// only from the layers under it, a window folder from its feature's core and
// the windows it opens, and the main window from everything. A new folder must
// be placed here before it may include anything.
TEST(Layering, FoldersIncludeOnlyFromTheLayersUnderThem) {
  const QStringList base = {QStringLiteral("platform")};
  const QStringList nucleo = {QStringLiteral("platform"), QStringLiteral("formatting"),
                              QStringLiteral("data"), QStringLiteral("reports"),
                              QStringLiteral("shell")};
  const auto mais = [](QStringList a, const QStringList &b) { return a << b; };
  const QMap<QString, QStringList> permitidas = {
      {QStringLiteral("platform"), {}},
      {QStringLiteral("formatting"), {QStringLiteral("platform")}},
      {QStringLiteral("data"), {QStringLiteral("platform"), QStringLiteral("formatting")}},
      {QStringLiteral("reports"), {QStringLiteral("platform"), QStringLiteral("formatting"), QStringLiteral("reports/detail")}},
      // The report engine's internal headers: nothing outside reports/ includes them.
      {QStringLiteral("reports/detail"), {QStringLiteral("platform"), QStringLiteral("formatting"), QStringLiteral("reports")}},
      {QStringLiteral("shell"), {QStringLiteral("platform"), QStringLiteral("formatting"), QStringLiteral("data")}},
      {QStringLiteral("relationships"), nucleo},
      {QStringLiteral("responsible"), nucleo},
      {QStringLiteral("generation"), mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("generation/layouts"),
                                                   QStringLiteral("generation/check")})},
      // The check of a folder of court files: reads the layouts' field tables.
      {QStringLiteral("generation/check"), mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("generation"),
                                                         QStringLiteral("generation/layouts")})},
      {QStringLiteral("generation/layouts"), mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("generation")})},
      {QStringLiteral("annexes"), mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("responsible")})},
      {QStringLiteral("demo"), mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("responsible"),
                                             QStringLiteral("generation"), QStringLiteral("annexes")})},
      {QStringLiteral("platform/ui"), base},
      {QStringLiteral("data/ui"), mais(base, {QStringLiteral("formatting"), QStringLiteral("data"), QStringLiteral("platform/ui")})},
      {QStringLiteral("reports/ui"), mais(base, {QStringLiteral("formatting"), QStringLiteral("reports"), QStringLiteral("platform/ui")})},
      {QStringLiteral("relationships/ui"),
       mais(nucleo, {QStringLiteral("relationships"), QStringLiteral("platform/ui"), QStringLiteral("data/ui"),
                     QStringLiteral("reports/ui")})},
      {QStringLiteral("responsible/ui"),
       mais(nucleo, {QStringLiteral("responsible"), QStringLiteral("relationships"), QStringLiteral("platform/ui"),
                     QStringLiteral("data/ui"), QStringLiteral("reports/ui"), QStringLiteral("relationships/ui")})},
      {QStringLiteral("generation/ui"),
       mais(nucleo, {QStringLiteral("generation"), QStringLiteral("generation/layouts"), QStringLiteral("generation/check"),
                     QStringLiteral("relationships"), QStringLiteral("platform/ui"), QStringLiteral("data/ui"),
                     QStringLiteral("reports/ui"), QStringLiteral("relationships/ui")})},
      {QStringLiteral("annexes/ui"),
       mais(nucleo, {QStringLiteral("annexes"), QStringLiteral("relationships"), QStringLiteral("responsible"),
                     QStringLiteral("platform/ui"), QStringLiteral("data/ui"), QStringLiteral("reports/ui"),
                     QStringLiteral("relationships/ui"), QStringLiteral("responsible/ui")})},
  };
  const QString raiz = QStringLiteral(TCERJ_SOURCE_DIR "/src/");
  const QRegularExpression inclusao(QStringLiteral(R"(^\s*#\s*include\s*"([a-z_]+(?:/[a-z_]+)*)/[^/"]+")"),
                                    QRegularExpression::MultilineOption);
  QStringList achados;
  QSet<QString> vistas;
  QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    const QString relativo = caminho.mid(raiz.size());
    if (!relativo.contains(QLatin1Char('/')))
      continue; // src/ itself: the generated version header
    const QString pasta = relativo.left(relativo.lastIndexOf(QLatin1Char('/')));
    if (pasta == QLatin1String("main_window/ui"))
      continue; // the program's top opens every window
    vistas.insert(pasta);
    if (!permitidas.contains(pasta)) {
      achados << pasta + QStringLiteral(": a folder the table does not place");
      continue;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    auto m = inclusao.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString de = m.next().captured(1);
      if (de != pasta && !permitidas[pasta].contains(de))
        achados << relativo + QStringLiteral(" includes from ") + de;
    }
  }
  EXPECT_GE(vistas.size(), 15); // the walk found the folders
  EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}
