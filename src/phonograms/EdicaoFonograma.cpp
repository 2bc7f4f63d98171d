#include "phonograms/EdicaoFonograma.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Transaction.h"

namespace {

std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

} // namespace

int EdicaoFonograma::Novo(int idCopiaConexo)
{
    m_instantaneo.reset();
    const int id = m_dm.IncluiTemporario();
    if (idCopiaConexo <= 0)
        return id;
    try {
        if (!m_dm.CopiaTitularConexo(id, idCopiaConexo))
            Dialogs::warning(captionAtencao(), QStringLiteral("Não foi possível copiar os integrantes conexos."));
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
        Dialogs::warning(captionAtencao(), QStringLiteral("Ocorreu um erro ao gravar os titulares conexos !"));
    }
    return id;
}

void EdicaoFonograma::Altera(int idFonograma)
{
    TFonograma instantaneo(m_dm);
    instantaneo.guarda(idFonograma);
    m_instantaneo.emplace(std::move(instantaneo));
}

bool EdicaoFonograma::InserePF(int idFonograma, bool estrangeiro)
{
    using R = TDmDadosFonograma::ResultadoPF;
    try {
        switch (m_dm.InserePF(idFonograma, estrangeiro)) {
        case R::Incluido:
            return true;
        case R::SemCategoria:
            return false;
        case R::SemProdutor:
            Dialogs::warning(captionAtencao(),
                             QStringLiteral("Não foi possível incluir o produtor fonográfico.\rVerifique se o produtor "
                                            "fonográfico em parâmetros é um titular."));
            return false;
        case R::DadosIncompletos:
            Dialogs::warning(captionAtencao(), QStringLiteral("Dados imcompletos do Produtor Fonográfico !"));
            return false;
        }
    } catch (const DatabaseError& erro) {
        Dialogs::warning(captionAtencao(), erro.text());
        Dialogs::warning(captionAtencao(), QStringLiteral("Ocorreu um erro ao gravar o produtor fonográfico !"));
    }
    return false;
}

DadosFonograma EdicaoFonograma::dados(const EntradaFonograma& e)
{
    DadosFonograma d;
    d.codGra = e.codGra.trimmed();
    d.numCatalogo = e.numCatalogo.trimmed().toUpper();
    d.emissao = ValidacaoFonograma::data(e.emissao);
    d.gravacaoPropria = e.gravacaoPropria;
    d.nacional = !e.estrangeiro;
    d.instrumental = e.instrumental;
    d.publicacaoSimultanea = e.publicacaoSimultanea;
    d.minutos = numero(e.minutos);
    d.segundos = numero(e.segundos);
    d.gravacao = ValidacaoFonograma::data(e.gravacao);
    d.lancamento = ValidacaoFonograma::data(e.lancamento);
    d.obs = e.obs.trimmed();
    d.idGenero = m_dm.IdGenero(e.genero);
    if (const auto classificacao = m_dm.ClassificacaoPorNome(e.classificacao))
        d.idTipoFonograma = classificacao->id;
    d.idTipoMidia = m_dm.IdTipoMidia(e.tipoMidia);
    if (const auto origem = m_dm.PaisPorNome(e.paisOrigem))
        d.idPaisOrigem = origem->id;
    if (const auto publicacao = m_dm.PaisPorNome(e.paisPublicacao))
        d.idPaisPublicacao = publicacao->id;
    if (const auto arranjo = m_dm.ArranjoPorNome(e.arranjo))
        d.codArranjo = arranjo->cod;
    d.complementoArranjo = e.complemento.trimmed().toUpper();
    d.idPacote = m_dm.IdPacote(e.pacote);
    // Exactly one of the two; the checks made sure of it.
    if (!e.codObra.trimmed().isEmpty())
        d.idObra = numero(e.codObra).value_or(0);
    else
        d.idPoutPorrit = numero(e.codPoutPorrit).value_or(0);
    if (!e.agregadora.trimmed().isEmpty())
        if (const auto agregadora = m_dm.AgregadoraPorNome(e.agregadora))
            d.codAgregadora = agregadora->cod;
    static const QStringList iag{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("T")};
    d.tipIag = e.usaIag >= 0 && e.usaIag < iag.size() ? iag.at(e.usaIag) : QString();
    return d;
}

EdicaoFonograma::Gravacao EdicaoFonograma::Salva(const EntradaFonograma& entrada,
                                                 const std::function<void()>& abreColetivo)
{
    Gravacao resultado;
    resultado.idFonograma = entrada.idFonograma;
    ValidacaoFonograma validacao(m_dm, entrada, abreColetivo);
    if (!validacao.validaGravacao()) {
        resultado.foco = validacao.foco();
        return resultado;
    }
    const DadosFonograma colunas = dados(entrada);

    if (entrada.operacao != QLatin1String("I")) {
        try {
            m_dm.GravaAlteracao(entrada.idFonograma, colunas);
        } catch (const DatabaseError& erro) {
            Dialogs::error(captionAtencao(), comMotivo(mensagemErroGravar(), erro));
            return resultado;
        }
        m_instantaneo.reset();
        resultado.ok = true;
        return resultado;
    }

    try {
        Transaction transacao(m_dm.db());
        const int id = m_dm.PromoveFonograma(entrada.idFonograma);
        QString codigo = entrada.codIsrc.trimmed().toUpper();
        if (entrada.gerarIsrc) {
            const TDmDadosFonograma::ProximoIsrc proximo = m_dm.RetornaISRC(1);
            if (proximo.codigo.isEmpty()) {
                // Never a phonogram without its code: the save is refused and
                // the guard takes the promotion back.
                Dialogs::warning(captionAtencao(), proximo.esgotado
                                                       ? TDmDadosFonograma::mensagemIsrcEsgotado(proximo.anoBase)
                                                       : mensagemSemParametros());
                return resultado;
            }
            codigo = proximo.codigo;
        }
        m_dm.GravaNovo(id, colunas, codigo);
        transacao.commitOrThrow();
        resultado.idFonograma = id;
        resultado.ok = true;
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), comMotivo(mensagemErroGravar(), erro));
    }
    return resultado;
}

bool EdicaoFonograma::Exclui(int idFonograma)
{
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return false;
    return m_dm.Excluir(idFonograma);
}

bool EdicaoFonograma::Cancela(int idFonograma)
{
    try {
        if (m_instantaneo) {
            m_instantaneo->restauraFonograma();
            m_instantaneo.reset();
        }
        if (idFonograma < 0)
            m_dm.DescartaFonograma(idFonograma);
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
        return false;
    }
    return true;
}
