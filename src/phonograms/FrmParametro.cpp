/*
 * Shows and alters the parameter record: the producer, the "Sigla País" and "Sigla IFPI" codes,
 * the ISRC counter, the base year, the country and the logo. The TfraIAEC bar drives the form
 * through four callbacks set in the constructor. FormAltera starts an edit, FormLock enables or
 * disables the inputs, FormGrava validates with validaParametro and writes through TDmParametro,
 * and FormCancela reloads. Every load of the fields ends locked. Each showing reloads both the
 * fields and the logo. The logo is a file handled through Logotipo, replaced or removed by its
 * buttons at once rather than on save.
 */
#include "phonograms/FrmParametro.h"

#include "core/AvisoGravacao.h"
#include "core/Clock.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "core/Utilitarios.h"
#include "phonograms/DmIsrc.h"
#include "phonograms/Logotipo.h"
#include "phonograms/ValidacaoParametro.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using Formulario::nomeado;

namespace {

QGroupBox* grupo(const QString& titulo, QWidget* conteudo, QWidget* pai)
{
    auto* caixa = new QGroupBox(titulo, pai);
    auto* layout = new QVBoxLayout(caixa);
    layout->addWidget(conteudo);
    return caixa;
}

} // namespace

TfrmParametro::TfrmParametro(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_dm(std::make_unique<TDmParametro>())
{
    setupUi();
    cbxProdutorFonografico->setDataSet(m_dm->MostraProdutor());
    cbxPais->setDataSet(m_dm->MostraPais());
    m_parametro = m_dm->MostraDados();

    // The bar calls back into the form through these four callbacks.
    fraParametro->onFormAltera = [this] { return FormAltera(); };
    fraParametro->onFormLock = [this](Operacao operacao, bool habilita) { FormLock(operacao, habilita); };
    fraParametro->onFormGrava = [this](Operacao operacao) { return FormGrava(operacao); };
    fraParametro->onFormCancela = [this] { FormCancela(); };
    // The form starts with every input locked.
    FormLock(Operacao::Nenhuma, false);
}

TfrmParametro::~TfrmParametro() = default;

void TfrmParametro::setupUi()
{
    setObjectName(QStringLiteral("frmParametro"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    QWidget* c = corpo();

    fraParametro = nomeado(new TfraIAEC(c), "fraParametro");
    // Only alter, save and cancel remain on the bar, so the record can be neither created nor
    // removed here.
    fraParametro->cmd_cad_novo->hide();
    fraParametro->cmd_cad_exclui->hide();
    fraParametro->btnFecharForm->hide();
    QHBoxLayout* barra = Formulario::barra(fraParametro);
    QFrame* linha = Formulario::separador(c);

    cbxProdutorFonografico = nomeado(new TDblComboBoxText(c), "cbxProdutorFonografico");
    cbxProdutorFonografico->setCampoChave(QStringLiteral("id_pessoa"));
    cbxProdutorFonografico->setCampoDesc(QStringLiteral("nome_razao"));
    cbxProdutorFonografico->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxProdutorFonografico->setMinimumContentsLength(30);

    txtSglRadicalIFPI = nomeado(new TEditMaiusculo(2, c), "txtSglRadicalIFPI");
    txtSigla = nomeado(new TEditMaiusculo(3, c), "txtSigla");
    txtSeqISRC = nomeado(new QLineEdit(c), "txtSeqISRC");
    // No length limit: nothing is typed here, and a limit would cut the stored counter when shown.
    txtSeqISRC->setReadOnly(true);
    txtSeqISRC->setEnabled(false);
    txtAnoBase = nomeado(new QLineEdit(c), "txtAnoBase");
    txtAnoBase->setMaxLength(4);
    // Digits only, at most four of them.
    txtAnoBase->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtAnoBase));
    for (QLineEdit* caixa :
         {static_cast<QLineEdit*>(txtSglRadicalIFPI), static_cast<QLineEdit*>(txtSigla), txtSeqISRC, txtAnoBase}) {
        caixa->setAlignment(Qt::AlignCenter);
        // Each box is as wide as six zeros plus 16 pixels.
        caixa->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    }

    cbxPais = nomeado(new TDblComboBoxDescText(c), "cbxPais");
    cbxPais->setCampoChave(QStringLiteral("id_pais"));
    cbxPais->setCampoCod(QStringLiteral("sigla"));
    cbxPais->setCampoDesc(QStringLiteral("nome"));
    cbxPais->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxPais->setMinimumContentsLength(24);
    auto* lblPais = new QLabel(QStringLiteral("País:"), c);
    lblPais->setBuddy(cbxPais);

    imgLogo = nomeado(new QLabel(c), "imgLogo");
    imgLogo->setFixedSize(180, 90);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    imgLogo->setFrameShadow(QFrame::Sunken);
    btnProcurar = nomeado(new QPushButton(QStringLiteral("Procurar"), c), "btnProcurar");
    SpeedButton1 = nomeado(new QToolButton(c), "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Excluir Logotipo"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    SpeedButton1->setAutoRaise(true);
    connect(btnProcurar, &QPushButton::clicked, this, [this] { protegido([this] { btnProcurarClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { protegido([this] { SpeedButton1Click(); }); });

    auto* codigos = new QHBoxLayout;
    codigos->addWidget(grupo(QStringLiteral("Sigla País"), txtSglRadicalIFPI, c));
    codigos->addWidget(grupo(QStringLiteral(" Sigla IFPI "), txtSigla, c));
    codigos->addWidget(grupo(QStringLiteral(" Seq. ISRC "), txtSeqISRC, c));
    codigos->addWidget(grupo(QStringLiteral(" Ano Base "), txtAnoBase, c));

    auto* pais = new QHBoxLayout;
    pais->addWidget(lblPais);
    pais->addWidget(cbxPais, 1);

    auto* logotipo = new QGroupBox(QStringLiteral("Logotipo"), c);
    auto* layoutLogo = new QHBoxLayout(logotipo);
    layoutLogo->addWidget(imgLogo);
    auto* botoesLogo = new QVBoxLayout;
    botoesLogo->addWidget(btnProcurar);
    botoesLogo->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    botoesLogo->addStretch();
    layoutLogo->addLayout(botoesLogo);
    layoutLogo->addStretch();

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addWidget(linha);
    layout->addWidget(grupo(QStringLiteral(" Produtor Fonográfico "), cbxProdutorFonografico, c));
    layout->addLayout(codigos);
    layout->addLayout(pais);
    layout->addWidget(logotipo);
    // Tab goes from the "Sigla País" box straight to the year, skipping the IFPI code and the
    // counter.
    setTabOrder(txtSglRadicalIFPI, txtAnoBase);
}

void TfrmParametro::aoMostrar()
{
    // Reloaded on every showing, so the stored values are shown again each time the window
    // appears.
    protegido([this] {
        CarregaCampos();
        CarregaLogo();
    });
}

void TfrmParametro::CarregaCampos()
{
    m_parametro = m_dm->MostraDados();
    // Without a stored record every input is blank, and the year defaults to the current one.
    if (!m_parametro) {
        cbxProdutorFonografico->setChave(QVariant());
        cbxPais->setChave(QVariant());
        txtSigla->clear();
        txtSglRadicalIFPI->clear();
        txtSeqISRC->clear();
        txtAnoBase->setText(QString::number(Clock::today().year()));
    } else {
        cbxProdutorFonografico->setChave(m_parametro->idProdutorFonografico);
        cbxPais->setChave(m_parametro->idPais);
        txtSglRadicalIFPI->setText(m_parametro->sglRadicalIfpi);
        txtSigla->setText(m_parametro->sglIfpi);
        txtAnoBase->setText(QString::number(m_parametro->anoBase));
        // The counter is shown through ZerosEsquerda with width 5.
        txtSeqISRC->setText(ZerosEsquerda(m_parametro->seqIsrc, 5));
    }
    // This also relocks after a save or a cancel, since both end here.
    FormLock(Operacao::Nenhuma, false);
}

void TfrmParametro::CarregaLogo()
{
    // Cleared first, so a missing or unreadable file leaves the frame empty rather than showing
    // the old image.
    imgLogo->clear();
    if (!Logotipo::existe())
        return;
    const QPixmap logo(Logotipo::caminho());
    if (!logo.isNull())
        imgLogo->setPixmap(logo.scaled(imgLogo->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmParametro::FormLock(Operacao, bool habilita)
{
    // txtSeqISRC is not in this list, so it stays disabled as setupUi left it.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxProdutorFonografico, cbxPais, txtSglRadicalIFPI, txtSigla,
                                                      txtAnoBase, btnProcurar, SpeedButton1})
        w->setEnabled(habilita);
}

bool TfrmParametro::FormAltera()
{
    // Producer, registrant code, country and counter are shown only.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxProdutorFonografico, txtSigla, txtSeqISRC, cbxPais})
        w->setEnabled(false);
    // The year gets focus with its text selected, so typing replaces it.
    txtAnoBase->setFocus();
    txtAnoBase->selectAll();
    return true;
}

bool TfrmParametro::ValidaDados(int anoArmazenado)
{
    EntradaParametro entrada;
    entrada.produtor = cbxProdutorFonografico->currentText();
    entrada.sglRadicalIfpi = txtSglRadicalIFPI->text();
    entrada.sglIfpi = txtSigla->text();
    entrada.pais = cbxPais->currentText();
    // The country counts as found only when its text matches an entry of the combo.
    entrada.paisEncontrado = cbxPais->localiza(cbxPais->currentText()) >= 0;
    entrada.anoBase = txtAnoBase->text();
    TDmIsrc isrc;
    const QList<FalhaParametro> falhas =
        validaParametro(entrada, anoArmazenado, Clock::today().year(),
                        [&isrc](const QString& sigla) { return isrc.ValidaPais(sigla); });
    // Every failure is warned in turn and moves the focus, so the field of the last failure ends
    // up focused.
    for (const FalhaParametro& falha : falhas) {
        Dialogs::warning(captionAtencao(), falha.mensagem);
        switch (falha.campo) {
        case FalhaParametro::Campo::Produtor:
            cbxProdutorFonografico->setFocus();
            break;
        case FalhaParametro::Campo::SglRadicalIfpi:
            txtSglRadicalIFPI->setFocus();
            break;
        case FalhaParametro::Campo::SglIfpi:
            txtSigla->setFocus();
            break;
        case FalhaParametro::Campo::Pais:
            cbxPais->setFocus();
            break;
        case FalhaParametro::Campo::AnoBase:
            txtAnoBase->setFocus();
            break;
        }
    }
    return falhas.isEmpty();
}

bool TfrmParametro::FormGrava(Operacao)
{
    // The stored year is 0 when there is no record.
    const int anoArmazenado = m_parametro ? m_parametro->anoBase : 0;
    const int anoNovo = txtAnoBase->text().trimmed().toInt();
    fraParametro->setFocus();
    if (!ValidaDados(anoArmazenado))
        return false;
    // The window only changes an existing row; without one the producer check has already refused.
    if (!m_parametro)
        return false;

    AlteracaoParametro alteracao;
    alteracao.idParametro = m_parametro->idParametro;
    // Retyping the stored year keeps the counter, and any other year resets it.
    alteracao.zeraSequencia = anoArmazenado != anoNovo;
    // The producer and country ids come from the entry matching the shown text. With no match, the
    // struct's default stays.
    const int produtor = cbxProdutorFonografico->localiza(cbxProdutorFonografico->currentText());
    if (produtor >= 0)
        alteracao.idProdutorFonografico = cbxProdutorFonografico->itemData(produtor).toInt();
    const int pais = cbxPais->localiza(cbxPais->currentText());
    if (pais >= 0)
        alteracao.idPais = cbxPais->itemData(pais).toInt();
    alteracao.sglRadicalIfpi = txtSglRadicalIFPI->text().trimmed();
    alteracao.sglIfpi = txtSigla->text().trimmed();
    alteracao.anoBase = anoNovo;
    try {
        m_dm->Grava(alteracao);
    } catch (const DatabaseError& erro) {
        // The common warning and the database's text are both shown. Returning false tells the bar
        // the save failed.
        m_dbErro = true;
        // This register shows the common warning before the database's text.
        Dialogs::warning(windowTitle(), mensagemErroGravar());
        Dialogs::instance().message(QString(), erro.text(), Dialogs::Icon::Information);
        return false;
    }
    // Reloading shows what was stored and locks the inputs again.
    CarregaCampos();
    return true;
}

void TfrmParametro::FormCancela()
{
    // Typed values are thrown away by rereading the record.
    CarregaCampos();
}

void TfrmParametro::btnProcurarClick()
{
    // Only .bmp files are offered, starting in the home folder. A cancelled dialog gives an empty
    // name.
    const QString arquivo = Dialogs::instance().openFileName(QStringLiteral("Escolha o arquivo"), QDir::homePath(),
                                                             QStringLiteral("Bitmaps (*.bmp)"));
    if (arquivo.isEmpty())
        return;
    QString erro;
    // A failed replacement shows Logotipo's reason. The frame is reloaded either way.
    if (!Logotipo::substitui(arquivo, &erro))
        Dialogs::warning(captionAtencao(), erro);
    CarregaLogo();
}

void TfrmParametro::SpeedButton1Click()
{
    // The file is removed at once, without confirmation, and the frame is reloaded.
    Logotipo::remove();
    CarregaLogo();
}
