#pragma once

#include "core/FrmFormBasico.h"
#include "export/DmExportaFono.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TModeloLinhas;
class TfrmInspecaoExportacao;

// "Exportação de Fonogramas": chooses the folder and the phonograms, runs the
// checks, writes the ".IMP" file for the association and shows the history of
// exports; "Inspecionar arquivo" reads an existing file back field by field.
class TfrmExportaFono : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmExportaFono(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmExportaFono() override;

    // The export button's work: checks, file, history, messages.
    void Exportar();
    // The codes of a list pick, as the selection of the export.
    void defineCodigosSelecionados(const QStringList& codigos);
    // Full path of the last file written.
    const QString& ArquivoGerado() const { return m_arquivoGerado; }
    // Opens the inspector on a file; answers the window (owned by this one), nullptr when unreadable.
    TfrmInspecaoExportacao* inspeciona(const QString& arquivo);
    // Chooses a folder and keeps it in the configuration.
    void BuscaDir();
    bool ValidaISRCDigitado(QLineEdit* campo, QLabel* rotulo);
    void MostraExportacoes();

protected:
    void aoMostrar() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    QWidget* montaExportar();
    QWidget* montaHistorico();
    void alternaFiltro();
    void LocalizaFonograma(QLineEdit* campo, QLabel* rotulo);
    void SelecionarFonogramas();
    void MostraDadosExportacao();
    void Inspecionar();
    SelecaoExportacao selecao() const;
    void linhaResumo(const QString& linha);

    QTabWidget* pgcExportacao = nullptr;
    QWidget* tabExportar = nullptr;
    QWidget* tabHistoricoExp = nullptr;
    QLineEdit* txtDir = nullptr;
    QToolButton* btnBuscaDir = nullptr;
    QRadioButton* rdbFiltroIntervalo = nullptr;
    QRadioButton* rdbFiltroSelecionarFono = nullptr;
    QGroupBox* gpbFiltroIntervalo = nullptr;
    QLineEdit* txtISRCIni = nullptr;
    QLineEdit* txtISRCFim = nullptr;
    QPushButton* btnBuscaFonograma1 = nullptr;
    QPushButton* btnBuscaFonograma2 = nullptr;
    QPushButton* btnLocalizaFonograma1 = nullptr;
    QPushButton* btnLocalizaFonograma2 = nullptr;
    QLabel* lblNmFonograma1 = nullptr;
    QLabel* lblNmFonograma2 = nullptr;
    QGroupBox* gpbFiltroSelecionar = nullptr;
    QPushButton* btnSelecionarFonogramas = nullptr;
    QLabel* lblQtdFonogramas = nullptr;
    QPlainTextEdit* txtResumo = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnInspecionar = nullptr;
    QComboBox* cbxExportacoes = nullptr;
    QTableView* dbgHistorico = nullptr;

    std::unique_ptr<TDmExportaFono> m_dm;
    QStringList FCodigosSelecionados;
    QString m_arquivoGerado;
    TModeloLinhas* m_modeloHistorico = nullptr;
};
