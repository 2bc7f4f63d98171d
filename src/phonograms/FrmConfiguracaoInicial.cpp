/*
 * First-run dialog that records the phonographic producer and the ISRC prefix. executa shows it
 * only when TDmParametro reports no parameters yet. confirma gathers the fields into an
 * EntradaConfiguracao and checks them with validaConfiguracao, which checks the radical through
 * TDmIsrc. On success it writes the producer with TDmInicializacao::cadastrarProdutor. Every
 * failure shows a warning and leaves the dialog open, and only a successful write accepts it.
 */
#include "phonograms/FrmConfiguracaoInicial.h"

#include "core/Clock.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/ModuloDados.h"
#include "core/Protegido.h"
#include "phonograms/DmIsrc.h"
#include "phonograms/DmParametro.h"
#include "phonograms/ValidacaoConfiguracao.h"
#include "store/DmInicializacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using Formulario::nomeado;

namespace {

// Keeps only letters and digits, removing the mask's punctuation and blank placeholders. For
// example, "12.ABC.345/0001-90" gives "12ABC345000190".
QString semSeparadores(const QString& texto)
{
    QString resultado;
    for (const QChar c : texto) {
        if (c.isLetterOrNumber())
            resultado += c;
    }
    return resultado;
}

} // namespace

TfrmConfiguracaoInicial::TfrmConfiguracaoInicial(QWidget* parent) : QDialog(parent)
{
    setupUi();
    m_paises = TDmParametro().MostraPais();
    cbxPais->setDataSet(m_paises);
    // Preselects the country whose code is BR when the list has it; otherwise the combo keeps its
    // default item.
    const int brasil = cbxPais->localiza(QStringLiteral("BR"));
    if (brasil >= 0)
        cbxPais->setCurrentIndex(brasil);
}

bool TfrmConfiguracaoInicial::executa(QWidget* janelaPrincipal)
{
    // With parameters already present, the dialog is skipped and start-up continues. Otherwise it
    // continues only if the user confirms.
    if (TDmParametro().isJaExiste())
        return true;
    TfrmConfiguracaoInicial dialogo(janelaPrincipal);
    return dialogo.exec() == QDialog::Accepted;
}

void TfrmConfiguracaoInicial::setupUi()
{
    setObjectName(QStringLiteral("frmConfiguracaoInicial"));
    setWindowTitle(QStringLiteral("Configuração Inicial"));
    setModal(true);

    auto* apresentacao =
        new QLabel(QStringLiteral("Informe os dados do produtor fonográfico que usará o sistema. Eles compõem o "
                                  "prefixo dos códigos ISRC emitidos e podem ser revistos depois no menu "
                                  "Administração / Parâmetros."),
                   this);
    apresentacao->setWordWrap(true);

    auto* produtor = new QGroupBox(QStringLiteral(" Produtor Fonográfico "), this);
    txtNome = nomeado(new TEditMaiusculo(60, produtor), "txtNome");
    txtNome->setMinimumWidth(320);
    rdbFisica = nomeado(new QRadioButton(QStringLiteral("Física"), produtor), "rdbFisica");
    rdbJuridica = nomeado(new QRadioButton(QStringLiteral("Jurídica"), produtor), "rdbJuridica");
    rdbJuridica->setChecked(true);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(rdbJuridica);
    tipo->addWidget(rdbFisica);
    tipo->addStretch();
    txtCpfCnpj = nomeado(new QLineEdit(produtor), "txtCpfCnpj");
    // Only the natural-person radio is connected. The two radios are exclusive, so a change in
    // either direction emits toggled and re-masks the document field.
    connect(rdbFisica, &QRadioButton::toggled, this, &TfrmConfiguracaoInicial::mostraTipoPessoa);
    // Both groups' captions take one width, so their inputs line up.
    const int larguraRotulo = fontMetrics().horizontalAdvance(QStringLiteral("Tipo de Pessoa")) + 12;
    const auto rotulo = [larguraRotulo](const QString& texto, QWidget* pai) {
        auto* r = new QLabel(texto, pai);
        r->setMinimumWidth(larguraRotulo);
        return r;
    };
    auto* formProdutor = new QFormLayout(produtor);
    formProdutor->addRow(rotulo(QStringLiteral("Nome *"), produtor), txtNome);
    formProdutor->addRow(rotulo(QStringLiteral("Tipo de Pessoa"), produtor), tipo);
    formProdutor->addRow(rotulo(QStringLiteral("CPF/CNPJ *"), produtor), txtCpfCnpj);

    auto* isrc = new QGroupBox(QStringLiteral(" ISRC "), this);
    cbxPais = nomeado(new TDblComboBoxDescText(isrc), "cbxPais");
    cbxPais->setCampoChave(QStringLiteral("id_pais"));
    cbxPais->setCampoCod(QStringLiteral("sigla"));
    cbxPais->setCampoDesc(QStringLiteral("nome"));
    txtSglRadicalIFPI = nomeado(new TEditMaiusculo(2, isrc), "txtSglRadicalIFPI");
    txtSglRadicalIFPI->setText(QStringLiteral("BR"));
    txtSigla = nomeado(new TEditMaiusculo(3, isrc), "txtSigla");
    // Defaults to the current year. The validator accepts up to four digits and also empty or
    // partial input, so whether the year is complete is left to validaConfiguracao.
    txtAnoBase = nomeado(new QLineEdit(QString::number(Clock::today().year()), isrc), "txtAnoBase");
    txtAnoBase->setMaxLength(4);
    txtAnoBase->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtAnoBase));
    // Each short field is given room for about five characters.
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16;
    for (QLineEdit* curta : {static_cast<QLineEdit*>(txtSglRadicalIFPI), static_cast<QLineEdit*>(txtSigla), txtAnoBase})
        curta->setMaximumWidth(largura);
    auto* formIsrc = new QFormLayout(isrc);
    formIsrc->addRow(rotulo(QStringLiteral("País:"), isrc), cbxPais);
    formIsrc->addRow(rotulo(QStringLiteral("Sigla País"), isrc), txtSglRadicalIFPI);
    formIsrc->addRow(rotulo(QStringLiteral("Sigla IFPI"), isrc), txtSigla);
    formIsrc->addRow(rotulo(QStringLiteral("Ano Base"), isrc), txtAnoBase);

    btnConfirmar = nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "btnConfirmar");
    btnConfirmar->setDefault(true);
    btnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { protegido([this] { confirma(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(apresentacao);
    layout->addWidget(produtor);
    layout->addWidget(isrc);
    layout->addLayout(botoes);
    // Applies the mask for the initial choice, a company.
    mostraTipoPessoa();
}

void TfrmConfiguracaoInicial::mostraTipoPessoa()
{
    // CPF of a natural person; CNPJ, alphanumeric ones too, of a company.
    txtCpfCnpj->setInputMask(rdbFisica->isChecked() ? QStringLiteral("000.000.000-00;_")
                                                    : QStringLiteral(">NN.NNN.NNN/NNNN-00;_"));
    // Switching masks clears the field, since a CPF typed under one mask would not fit the other.
    txtCpfCnpj->clear();
}

void TfrmConfiguracaoInicial::confirma()
{
    EntradaConfiguracao entrada;
    entrada.nome = txtNome->text();
    entrada.fisica = rdbFisica->isChecked();
    entrada.documento = semSeparadores(txtCpfCnpj->text());
    // The country is found by the combo's text, then by that row's id in m_paises, to get its
    // code. If nothing matches, siglaPais stays empty and validation reports it.
    const int pais = cbxPais->localiza(cbxPais->currentText());
    if (pais >= 0) {
        const int idPais = cbxPais->itemData(pais).toInt();
        for (const QSqlRecord& linha : m_paises) {
            if (const TDmParametro::Pais p = TDmParametro::pais(linha); p.idPais == idPais)
                entrada.siglaPais = p.sigla;
        }
    }
    entrada.radical = txtSglRadicalIFPI->text();
    entrada.registrante = txtSigla->text();
    entrada.anoBase = txtAnoBase->text();

    TDmIsrc isrc;
    const std::optional<FalhaConfiguracao> falha =
        validaConfiguracao(entrada, [&isrc](const QString& radical, const QString& siglaPais) {
            return isrc.ValidaRadical(radical, siglaPais);
        });
    if (falha) {
        Dialogs::warning(captionAtencao(), falha->mensagem);
        // Focus goes to the field the failure names, so the user can fix it right away.
        switch (falha->campo) {
        case FalhaConfiguracao::Campo::Nome:
            txtNome->setFocus();
            break;
        case FalhaConfiguracao::Campo::Documento:
            txtCpfCnpj->setFocus();
            break;
        case FalhaConfiguracao::Campo::Pais:
            cbxPais->setFocus();
            break;
        case FalhaConfiguracao::Campo::Radical:
            txtSglRadicalIFPI->setFocus();
            break;
        case FalhaConfiguracao::Campo::Registrante:
            txtSigla->setFocus();
            break;
        case FalhaConfiguracao::Campo::AnoBase:
            txtAnoBase->setFocus();
            break;
        }
        return;
    }

    // Values are trimmed here. The document needs no trimming, since semSeparadores already
    // removed everything but letters and digits.
    ProdutorInicial produtor;
    produtor.nome = entrada.nome.trimmed();
    produtor.cpfCnpj = entrada.documento;
    produtor.sglIfpi = entrada.registrante.trimmed();
    produtor.sglRadicalIfpi = entrada.radical.trimmed();
    produtor.anoBase = entrada.anoBase.trimmed();
    QString erro;
    // A refusal shows the error text filled in by cadastrarProdutor and keeps the dialog open for
    // another try.
    if (!TDmInicializacao::cadastrarProdutor(ModuloDados().db(), produtor, &erro)) {
        Dialogs::warning(captionAtencao(), erro);
        return;
    }
    accept();
}
