// The identifier checks and masks: CPF, CNPJ, CAE/IPI, ISRC, ISWC, and the
// person window's save checks that run them. Whatever is typed, the checks
// answer without throwing, and a code they accept keeps being accepted in
// the form the program shows it.
#include "Entrada.h"
#include "core/Utilitarios.h"
#include "phonograms/Isrc.h"
#include "registry/ValidacaoPessoa.h"
#include "works/Iswc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texto = QString::fromUtf8(fuzz::bytes(data, size));

    if (ValidaCPF(texto) && !ValidaCPF(MascaraCPF(texto)))
        fuzz::falha(QStringLiteral("CPF aceito e recusado com máscara: ") + texto);
    if (ValidaCNPJ(texto) && !ValidaCNPJ(MascaraCNPJ(texto)))
        fuzz::falha(QStringLiteral("CNPJ aceito e recusado com máscara: ") + texto);
    ValidaCAE(texto);
    MascaraCPFCNPJ(texto, QStringLiteral("F"));
    MascaraCPFCNPJ(texto, QStringLiteral("J"));
    RemoveQuebraLinha(texto);

    if (const std::optional<Isrc> isrc = Isrc::parse(texto)) {
        if (isrc->codigo().size() != Isrc::tamanho)
            fuzz::falha(QStringLiteral("ISRC de tamanho errado: ") + isrc->codigo());
        if (Isrc::parse(isrc->formatado()) != isrc || Isrc::parse(isrc->codigo()) != isrc)
            fuzz::falha(QStringLiteral("ISRC não volta do que mostra: ") + texto);
        Isrc::monta(isrc->pais(), isrc->registrante(), isrc->ano().toInt(), isrc->designacao().toLongLong());
    }

    const QString iswc = Iswc::compacta(texto);
    if (Iswc::compacta(iswc) != iswc)
        fuzz::falha(QStringLiteral("ISWC compactado muda ao compactar de novo: ") + texto);
    Iswc::digitoNaoConfere(iswc);

    EntradaPessoa pessoa;
    pessoa.nome = texto;
    pessoa.cpf = texto;
    pessoa.cnpj = texto;
    pessoa.cae = texto;
    pessoa.tipoCpf = size > 0 ? data[0] % 5 : 0;
    pessoa.fisica = size % 2 == 0;
    const ConsultaDocumentos consulta{[](const QString&, int) { return false; },
                                      [](const QString&, int) { return false; }};
    validaPessoa(pessoa, consulta);
    return 0;
}
