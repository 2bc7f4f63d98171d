/*
 * The phonogram export window. The first tab keeps a target folder, picks phonograms either by an
 * ISRC range typed into two fields or by a list chosen in the phonogram picker, and runs the
 * export or opens a written file for inspection. The second tab lists past exports and their rows.
 * Exportar passes the selection to ValidaExportacao and then to EscritorExportacao, with a
 * SaidaResumo whose callbacks write into the summary box. A successful export refreshes the
 * history tab and becomes the file Inspecionar suggests first.
 */
#include "export/FrmExportaFono.h"

#include "core/Clock.h"
#include "core/Configuracao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "core/Sql.h"
#include "export/EscritorExportacao.h"
#include "export/FrmInspecaoExportacao.h"
#include "export/FrmListaFonogramas.h"
#include "export/InspecaoExportacao.h"
#include "export/ValidacaoExportacao.h"
#include "phonograms/Isrc.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ini section and key of the chosen folder. The constructor reads them with "L" and BuscaDir
// writes them with "E".
const QString secaoPasta = QStringLiteral("EXTRACTFILEPATH");
const QString chavePasta = QStringLiteral("FILEPATH");

// The 12-character code of an ISRC field, without its separators.
QString codigoDoCampo(const QLineEdit* campo)
{
    return Isrc::limpa(campo->text());
}

// Formatter for the history grid's ISRC column. A value that parses as an ISRC is shown in its
// formatted form; anything else is shown as its raw text, unchanged.
QString isrcFormatado(const QVariant& valor)
{
    const auto isrc = Isrc::parse(valor.toString());
    return isrc ? isrc->formatado() : valor.toString();
}

} // namespace

using namespace Formulario;

// The data module is owned here through the unique_ptr. The folder comes from the ini file and
// falls back to the application's own directory when nothing is stored.
TfrmExportaFono::TfrmExportaFono(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_dm(std::make_unique<TDmExportaFono>())
{
    setupUi();
    QString pasta = AcessaIni(QStringLiteral("L"), secaoPasta, chavePasta);
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    txtDir->setText(pasta);
}

TfrmExportaFono::~TfrmExportaFono() = default;

void TfrmExportaFono::setupUi()
{
    setObjectName(QStringLiteral("frmExportaFono"));
    setWindowTitle(QStringLiteral("Exportação de Fonogramas"));
    setRedimensionavel(true);
    pgcExportacao = nomeado(new QTabWidget(corpo()), "pgcExportacao");
    tabExportar = montaExportar();
    tabHistoricoExp = montaHistorico();
    pgcExportacao->addTab(tabExportar, QStringLiteral("Exportar"));
    pgcExportacao->addTab(tabHistoricoExp, QStringLiteral("Histórico das Exportações"));
    auto* layout = new QVBoxLayout(corpo());
    layout->addWidget(pgcExportacao);
}

// Both filter boxes are built here. Only the interval box is visible at first, and alternaFiltro
// switches between them.
QWidget* TfrmExportaFono::montaExportar()
{
    auto* aba = nomeado(new QWidget, "tabExportar");

    txtDir = nomeado(new QLineEdit(aba), "txtDir");
    txtDir->setReadOnly(true);
    btnBuscaDir = nomeado(new QToolButton(aba), "btnBuscaDir");
    btnBuscaDir->setText(QStringLiteral("..."));
    auto* rotuloDir = new QLabel(QStringLiteral("Nome da pasta onde será gerado o arquivo"), aba);
    rotuloDir->setBuddy(txtDir);
    auto* linhaDir = new QHBoxLayout;
    linhaDir->addWidget(txtDir, 1);
    linhaDir->addWidget(btnBuscaDir);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro ISRC"), aba), "gpbFiltroISRC");
    rdbFiltroIntervalo = nomeado(new QRadioButton(QStringLiteral("Intervalo"), filtro), "rdbFiltroIntervalo");
    rdbFiltroIntervalo->setChecked(true);
    rdbFiltroSelecionarFono =
        nomeado(new QRadioButton(QStringLiteral("Selecionar Fonogramas"), filtro), "rdbFiltroSelecionarFono");
    auto* linhaFiltro = new QHBoxLayout(filtro);
    linhaFiltro->addWidget(rdbFiltroIntervalo);
    linhaFiltro->addWidget(rdbFiltroSelecionarFono);
    linhaFiltro->addStretch(1);

    gpbFiltroIntervalo = nomeado(new QGroupBox(aba), "gpbFiltroIntervalo");
    auto* grade = new QGridLayout(gpbFiltroIntervalo);
    // Builds one grid row for an ISRC field. n picks the object names (1 for the start field, 2
    // for the end field). The minimum width fits a wide sample code plus 16 px. The event filter
    // installed here handles Return/Enter in the field (see eventFilter). Both buttons are not
    // auto-default, so they do not take Enter the way a default button would.
    const auto linhaIsrc = [this, grade](int linha, const QString& rotulo, QLineEdit*& campo, QPushButton*& valida,
                                         QPushButton*& localiza, QLabel*& titulo, int n) {
        campo = new QLineEdit(gpbFiltroIntervalo);
        campo->setObjectName(n == 1 ? QStringLiteral("txtISRCIni") : QStringLiteral("txtISRCFim"));
        campo->setInputMask(QStringLiteral(">AA-NNN-99-99999;_"));
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("WW-WWW-00-00000")) + 16);
        declaraEnterProprio(campo);
        campo->installEventFilter(this);
        valida = new QPushButton(QStringLiteral("Valida Fonograma"), gpbFiltroIntervalo);
        valida->setObjectName(QStringLiteral("btnBuscaFonograma%1").arg(n));
        valida->setAutoDefault(false);
        localiza = new QPushButton(QStringLiteral("Busca Fonograma"), gpbFiltroIntervalo);
        localiza->setObjectName(QStringLiteral("btnLocalizaFonograma%1").arg(n));
        localiza->setAutoDefault(false);
        titulo = new QLabel(gpbFiltroIntervalo);
        titulo->setObjectName(QStringLiteral("lblNmFonograma%1").arg(n));
        auto* r = new QLabel(rotulo, gpbFiltroIntervalo);
        r->setBuddy(campo);
        grade->addWidget(r, linha, 0);
        grade->addWidget(campo, linha, 1);
        grade->addWidget(valida, linha, 2);
        grade->addWidget(localiza, linha, 3);
        grade->addWidget(titulo, linha, 4);
    };
    linhaIsrc(0, QStringLiteral("De"), txtISRCIni, btnBuscaFonograma1, btnLocalizaFonograma1, lblNmFonograma1, 1);
    linhaIsrc(1, QStringLiteral("Até"), txtISRCFim, btnBuscaFonograma2, btnLocalizaFonograma2, lblNmFonograma2, 2);
    // Column 4 holds the found title and takes all spare width.
    grade->setColumnStretch(4, 1);

    gpbFiltroSelecionar = nomeado(new QGroupBox(aba), "gpbFiltroSelecionar");
    btnSelecionarFonogramas = nomeado(new QPushButton(QStringLiteral("Selecionar Fonogramas"), gpbFiltroSelecionar),
                                      "btnSelecionarFonogramas");
    lblQtdFonogramas = nomeado(new QLabel(gpbFiltroSelecionar), "lblQtdFonogramas");
    auto* linhaLista = new QHBoxLayout(gpbFiltroSelecionar);
    linhaLista->addWidget(btnSelecionarFonogramas);
    linhaLista->addWidget(lblQtdFonogramas, 1);
    // Hidden here explicitly: the interval button was checked before the toggled signal was
    // connected, so alternaFiltro has not run yet.
    gpbFiltroSelecionar->hide();

    txtResumo = nomeado(new QPlainTextEdit(aba), "txtResumo");
    txtResumo->setReadOnly(true);
    txtResumo->setMinimumSize(620, 260);
    auto* rotuloResumo = new QLabel(QStringLiteral("Resumo:"), aba);
    rotuloResumo->setBuddy(txtResumo);

    btnExportar = nomeado(new QPushButton(QStringLiteral("Exportar"), aba), "btnExportar");
    btnInspecionar = nomeado(new QPushButton(QStringLiteral("Inspecionar arquivo"), aba), "btnInspecionar");
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnInspecionar);
    botoes->addStretch(1);
    botoes->addWidget(btnExportar);

    auto* layout = new QVBoxLayout(aba);
    layout->addWidget(rotuloDir);
    layout->addLayout(linhaDir);
    layout->addWidget(filtro);
    layout->addWidget(gpbFiltroIntervalo);
    layout->addWidget(gpbFiltroSelecionar);
    layout->addWidget(rotuloResumo);
    layout->addWidget(txtResumo, 1);
    layout->addLayout(botoes);

    conectaProtegido(btnBuscaDir, &QToolButton::clicked, this, &TfrmExportaFono::BuscaDir);
    // toggled fires both when the interval button is checked and when it is unchecked. The two
    // radios share a group box and exclude each other, so this one handler covers both choices.
    connect(rdbFiltroIntervalo, &QRadioButton::toggled, this, [this] { alternaFiltro(); });
    // Finishing an edit of the start field overwrites the end field with the same text. The
    // default range is therefore a single phonogram, and any end code typed earlier is lost.
    connect(txtISRCIni, &QLineEdit::editingFinished, this, [this] { txtISRCFim->setText(txtISRCIni->text()); });
    connect(btnBuscaFonograma1, &QPushButton::clicked, this,
            [this] { protegido([this] { ValidaISRCDigitado(txtISRCIni, lblNmFonograma1); }); });
    connect(btnBuscaFonograma2, &QPushButton::clicked, this,
            [this] { protegido([this] { ValidaISRCDigitado(txtISRCFim, lblNmFonograma2); }); });
    connect(btnLocalizaFonograma1, &QPushButton::clicked, this,
            [this] { protegido([this] { LocalizaFonograma(txtISRCIni, lblNmFonograma1); }); });
    connect(btnLocalizaFonograma2, &QPushButton::clicked, this,
            [this] { protegido([this] { LocalizaFonograma(txtISRCFim, lblNmFonograma2); }); });
    conectaProtegido(btnSelecionarFonogramas, &QPushButton::clicked, this, &TfrmExportaFono::SelecionarFonogramas);
    conectaProtegido(btnExportar, &QPushButton::clicked, this, &TfrmExportaFono::Exportar);
    conectaProtegido(btnInspecionar, &QPushButton::clicked, this, &TfrmExportaFono::Inspecionar);
    return aba;
}

QWidget* TfrmExportaFono::montaHistorico()
{
    auto* aba = nomeado(new QWidget, "tabHistoricoExp");
    cbxExportacoes = nomeado(new QComboBox(aba), "cbxExportacoes");
    auto* rotulo = new QLabel(QStringLiteral("Exportações"), aba);
    rotulo->setBuddy(cbxExportacoes);
    // History grid: ISRC through isrcFormatado, then the title; the ISRC column is widened to 150
    // px.
    m_modeloHistorico = new TModeloLinhas(this);
    m_modeloHistorico->setColunas({{QStringLiteral("cod_isrc"), QStringLiteral("ISRC"), isrcFormatado},
                                   {QStringLiteral("titulo"), QStringLiteral("Título")}});
    dbgHistorico = criaGradeLeitura(aba, QStringLiteral("dbgHistorico"), m_modeloHistorico);
    dbgHistorico->horizontalHeader()->resizeSection(0, 150);
    auto* layout = new QVBoxLayout(aba);
    layout->addWidget(rotulo);
    layout->addWidget(cbxExportacoes);
    layout->addWidget(dbgHistorico, 1);
    // Picking another export in the combo reloads its rows.
    conectaProtegido(cbxExportacoes, &QComboBox::currentIndexChanged, this, &TfrmExportaFono::MostraDadosExportacao);
    return aba;
}

// Each time the window is shown it returns to the export tab and reloads the export list.
void TfrmExportaFono::aoMostrar()
{
    pgcExportacao->setCurrentWidget(tabExportar);
    protegido([this] { MostraExportacoes(); });
}

// Return/Enter in either ISRC field is consumed here (true is returned, so the key goes no
// further). A code that is non-empty and not "0" is validated and its title shown. Otherwise the
// picker opens to fill the field. All other events go to the base form.
bool TfrmExportaFono::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtISRCIni || watched == txtISRCFim)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            auto* campo = static_cast<QLineEdit*>(watched);
            QLabel* rotulo = campo == txtISRCIni ? lblNmFonograma1 : lblNmFonograma2;
            const QString codigo = codigoDoCampo(campo);
            protegido([&] {
                if (!codigo.isEmpty() && codigo != u"0")
                    ValidaISRCDigitado(campo, rotulo);
                else
                    LocalizaFonograma(campo, rotulo);
            });
            return true;
        }
    }
    return TfrmFormBasico::eventFilter(watched, event);
}

void TfrmExportaFono::alternaFiltro()
{
    const bool intervalo = rdbFiltroIntervalo->isChecked();
    gpbFiltroIntervalo->setVisible(intervalo);
    gpbFiltroSelecionar->setVisible(!intervalo);
}

// A cancelled dialog returns an empty path and changes nothing. A chosen folder updates both the
// field and the ini file.
void TfrmExportaFono::BuscaDir()
{
    const QString pasta = Dialogs::instance().existingFolder(
        QStringLiteral("Selecione a pasta onde será gravado o arquivo com as informações do(s) fonograma(s)."),
        txtDir->text());
    if (pasta.isEmpty())
        return;
    txtDir->setText(pasta);
    AcessaIni(QStringLiteral("E"), secaoPasta, chavePasta, pasta);
}

// Returns true only when the phonogram exists. An empty code warns. A code of "0" returns false
// with no message. An unknown code warns, clears the field and its title label, and puts focus
// back in the field. The title shown is taken from the first row found.
bool TfrmExportaFono::ValidaISRCDigitado(QLineEdit* campo, QLabel* rotulo)
{
    const QString codigo = codigoDoCampo(campo);
    if (codigo.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o ISRC!"));
        return false;
    }
    if (codigo == u"0")
        return false;
    const Linhas fonograma = m_dm->MostraFonograma(codigo);
    if (fonograma.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Fonograma não encontrado!"));
        campo->clear();
        rotulo->clear();
        campo->setFocus();
        return false;
    }
    rotulo->setText(TDmExportaFono::titulo(fonograma.at(0)));
    return true;
}

// An empty code from the picker means nothing was chosen, and the fields stay as they were.
void TfrmExportaFono::LocalizaFonograma(QLineEdit* campo, QLabel* rotulo)
{
    TfrmListaFonogramas picker(this);
    picker.pesquisa();
    if (picker.Codigo().isEmpty())
        return;
    campo->setText(picker.Codigo());
    // setText does not emit editingFinished, so the start-to-end copy done by that signal is
    // repeated here by hand.
    if (campo == txtISRCIni)
        txtISRCFim->setText(campo->text());
    ValidaISRCDigitado(campo, rotulo);
}

// The stored list is replaced by whatever the picker returns, even an empty selection, and the
// count label follows it.
void TfrmExportaFono::SelecionarFonogramas()
{
    TfrmListaFonogramas picker(this);
    picker.PesquisaCodigos();
    defineCodigosSelecionados(picker.CodigosSelecionados());
}

void TfrmExportaFono::defineCodigosSelecionados(const QStringList& codigos)
{
    FCodigosSelecionados = codigos;
    lblQtdFonogramas->setText(QStringLiteral("Foram selecionados ") + QString::number(codigos.size()) +
                              QStringLiteral(" fonogramas."));
}

// The checked radio decides the selection. In interval mode the cleaned codes of both fields are
// used; in list mode only the stored codes are used and the fields are ignored.
SelecaoExportacao TfrmExportaFono::selecao() const
{
    if (rdbFiltroIntervalo->isChecked())
        return SelecaoExportacao::porIntervalo(codigoDoCampo(txtISRCIni), codigoDoCampo(txtISRCFim));
    return SelecaoExportacao::porLista(FCodigosSelecionados);
}

// Excluding user input keeps clicks and keys from reaching the window while an export is writing
// its summary.
void TfrmExportaFono::linhaResumo(const QString& linha)
{
    txtResumo->appendPlainText(linha);
    // Long runs let the summary show as it grows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Order: read the selection, validate it, write the file, then refresh history. A failed
// validation or a refusal writes nothing. Summary lines reach txtResumo as they are produced.
void TfrmExportaFono::Exportar()
{
    SaidaResumo resumo;
    resumo.limpa = [this] { txtResumo->clear(); };
    resumo.linha = [this](const QString& linha) { linhaResumo(linha); };
    const SelecaoExportacao escolha = selecao();

    const ResultadoValidacao validacao = ValidaExportacao(*m_dm, escolha, resumo);
    if (!validacao.ok) {
        // When validation flags the range as the problem, focus goes to the start field before the
        // warning appears.
        if (validacao.focoIntervalo)
            txtISRCIni->setFocus();
        Dialogs::warning(captionAtencao(), validacao.mensagem);
        return;
    }

    ResultadoExportacao r;
    // The override cursor is restored on every path out: a file error, a rethrown exception, or a
    // normal return. There is exactly one restore for each set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        EscritorExportacao escritor(*m_dm, resumo);
        r = escritor.GeraArquivo(txtDir->text(), escolha, Clock::today());
    } catch (const ErroArquivoExportacao& erro) {
        QApplication::restoreOverrideCursor();
        linhaResumo(erro.texto());
        Dialogs::error(captionAtencao(), erro.texto());
        return;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A refusal shows only its short reason; the details are already in the summary.
    if (!r.gerado) {
        Dialogs::warning(captionAtencao(), r.recusa);
        return;
    }
    // Remembered so Inspecionar proposes the file just written.
    m_arquivoGerado = r.arquivo;
    // A failure to record history is reported, but the file still counts as generated and the
    // success path continues.
    if (!r.erroHistorico.isEmpty())
        Dialogs::error(captionAtencao(), r.erroHistorico);
    MostraExportacoes();
    Dialogs::warning(captionAtencao(), QStringLiteral("Geração concluída! \r\nFavor enviar o arquivo ") + r.arquivo +
                                           QStringLiteral(" para sua Associação."));
}

// Each combo item reads "dd/MM/yyyy HH:mm:ss - file" and carries the export id as its data.
void TfrmExportaFono::MostraExportacoes()
{
    const Linhas exportacoes = m_dm->MostraExportacoes();
    // The blocker keeps clear and addItem from firing currentIndexChanged once per item. The rows
    // are loaded by the single explicit call at the end instead.
    const QSignalBlocker bloqueio(cbxExportacoes);
    cbxExportacoes->clear();
    for (const QSqlRecord& linha : exportacoes) {
        const ExportacaoFeita e = TDmExportaFono::exportacao(linha);
        cbxExportacoes->addItem(e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") +
                                    e.arquivo,
                                e.idExportacao);
    }
    // -1 leaves the combo empty when there are no exports; otherwise the first row returned is
    // selected.
    cbxExportacoes->setCurrentIndex(exportacoes.isEmpty() ? -1 : 0);
    MostraDadosExportacao();
}

void TfrmExportaFono::MostraDadosExportacao()
{
    // With no export selected, the grid is emptied instead of queried.
    if (cbxExportacoes->currentIndex() < 0) {
        m_modeloHistorico->setLinhas({});
        return;
    }
    m_modeloHistorico->setLinhas(m_dm->MostraDadosExportacao(cbxExportacoes->currentData().toInt()));
}

void TfrmExportaFono::Inspecionar()
{
    // The suggestion is the last file generated in this window, or the export folder when there is
    // none.
    const QString proposto = m_arquivoGerado.isEmpty() ? txtDir->text() : m_arquivoGerado;
    const QString arquivo = Dialogs::instance().openFileName(QStringLiteral("Inspecionar arquivo"), proposto,
                                                             QStringLiteral("Arquivos de exportação (*.IMP *.imp)"));
    if (arquivo.isEmpty())
        return;
    if (TfrmInspecaoExportacao* janela = inspeciona(arquivo))
        janela->exec();
}

// Reads the whole file and parses it with inspecionaExportacao before building the window. If the
// file cannot be opened, an error box is shown and nullptr is returned. The window is parented to
// this form and deletes itself when closed, so the caller only runs it with exec().
TfrmInspecaoExportacao* TfrmExportaFono::inspeciona(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::error(captionAtencao(), QStringLiteral("Não foi possível ler o arquivo ") + arquivo +
                                             QStringLiteral(": ") + f.errorString());
        return nullptr;
    }
    auto* janela = new TfrmInspecaoExportacao(arquivo, inspecionaExportacao(f.readAll()), this);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    return janela;
}
