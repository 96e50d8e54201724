#pragma once
#include <QLabel>
#include <QMainWindow>

namespace tcerj {

class Tdm;

// The program's window until the main frame exists: the exercise year and the
// municipality of the installation record.
class JanelaProvisoria : public QMainWindow {
  Q_OBJECT
public:
  explicit JanelaProvisoria(Tdm &dm, QWidget *parent = nullptr);
  // Reads the installation record (the first use of the database). False when
  // the database cannot be reached: the program must end.
  bool carrega();

private:
  Tdm &m_dm;
  QLabel *m_exercicio;
  QLabel *m_municipio;
};

} // namespace tcerj
