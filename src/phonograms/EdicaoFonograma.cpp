/*
 * Turns the phonogram window's actions into calls on TDmDadosFonograma and gathers the messages
 * and questions the window is to show. Novo and Altera open an edit: Novo drops any snapshot and
 * creates a temporary row, and Altera keeps a TFonograma snapshot in m_instantaneo. Salva runs the
 * checks through confere, which may attach the default musician. It then writes an alteration, or
 * promotes the temporary row, gives it its code and writes it, each inside one Transaction.
 * Cancela restores the snapshot or discards the temporary row. Database failures become
 * AvisoFonograma entries, except in Exclui, which catches only RegistroExcluido.
 */
#include "phonograms/EdicaoFonograma.h"

#include "core/Errors.h"
#include "core/Transaction.h"
#include "phonograms/ConsultaFonogramaDm.h"
#include "phonograms/DmFonogramaTitular.h"

namespace {

// Trims before converting, so " 7 " gives 7, while "7a" or blank text gives nullopt.
std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

// The caption of the program's messages.
const QString atencao = QStringLiteral("Atenção");

AvisoFonograma aviso(const QString& texto)
{
    return AvisoFonograma::aviso(atencao, texto);
}

AvisoFonograma erro(const QString& texto)
{
    return AvisoFonograma::erro(atencao, texto);
}

} // namespace

EdicaoFonograma::Inicio EdicaoFonograma::Novo(int idCopiaConexo)
{
    // The snapshot is dropped first, so a later Cancela of this new phonogram does not restore an
    // earlier alteration.
    m_instantaneo.reset();
    Inicio inicio;
    inicio.idFonograma = m_dm.IncluiTemporario();
    if (idCopiaConexo <= 0)
        return inicio;
    // A failed copy keeps the temporary row and its id; only warnings are added. A database error
    // puts its own text before the general notice.
    try {
        if (!m_dm.CopiaTitularConexo(inicio.idFonograma, idCopiaConexo))
            inicio.avisos << aviso(QStringLiteral("Não foi possível copiar os integrantes conexos."));
    } catch (const DatabaseError& falha) {
        inicio.avisos << erro(falha.text())
                      << aviso(QStringLiteral("Ocorreu um erro ao gravar os titulares conexos !"));
    }
    return inicio;
}

EdicaoFonograma::Passo EdicaoFonograma::Altera(int idFonograma)
{
    if (!m_dm.Existe(idFonograma))
        return {false, {aviso(RegistroExcluido::mensagem())}};
    // The snapshot is built and filled locally and only then moved in, so a throw from guarda
    // leaves m_instantaneo as it was.
    TFonograma instantaneo(m_dm);
    instantaneo.guarda(idFonograma);
    m_instantaneo.emplace(std::move(instantaneo));
    return {};
}

EdicaoFonograma::Passo EdicaoFonograma::InserePF(int idFonograma, bool estrangeiro)
{
    using R = TDmDadosFonograma::ResultadoPF;
    try {
        switch (m_dm.InserePF(idFonograma, estrangeiro)) {
        case R::Incluido:
            return {};
        // Not ok with no message, so the window shows nothing for this case.
        case R::SemCategoria:
            return {false, {}};
        case R::SemProdutor:
            return {false,
                    {aviso(QStringLiteral("Não foi possível incluir o produtor fonográfico.\rVerifique se o "
                                          "produtor fonográfico em parâmetros é um titular."))}};
        case R::DadosIncompletos:
            return {false, {aviso(QStringLiteral("Dados imcompletos do Produtor Fonográfico !"))}};
        }
    } catch (const DatabaseError& falha) {
        return {false,
                {aviso(falha.text()), aviso(QStringLiteral("Ocorreu um erro ao gravar o produtor fonográfico !"))}};
    }
    // Reached only with a result outside the listed cases, so every path still returns.
    return {false, {}};
}

EdicaoFonograma::Passo EdicaoFonograma::IncluiMusicoPadrao(int idFonograma)
{
    Passo passo;
    bool incluido = false;
    try {
        // The musician and the three share recalculations share one transaction. Commit happens
        // only when the musician was inserted, so a false answer leaves the guard uncommitted.
        Transaction transacao(m_dm.db());
        incluido = m_dm.IncluiMusicoPadrao(idFonograma);
        if (incluido) {
            TDmFonogramaTitular titulares(m_dm.db());
            titulares.CalcProdFono(idFonograma, CalculoPercentual::poolComMusicos);
            titulares.CalcInterprete(idFonograma, CalculoPercentual::poolComMusicos);
            titulares.CalcMusicoAcomp(idFonograma);
            transacao.commitOrThrow();
        }
    } catch (const DatabaseError& falha) {
        passo.avisos << erro(falha.text());
        incluido = false;
    }
    // A false return and a database error end with the same notice; on an error the database text
    // comes first.
    if (!incluido) {
        passo.ok = false;
        passo.avisos << aviso(QStringLiteral("Ocorreu um erro ao gravar o músico!"));
    }
    return passo;
}

DadosFonograma EdicaoFonograma::dados(const EntradaFonograma& e)
{
    DadosFonograma d;
    d.codGra = e.codGra.trimmed();
    d.numCatalogo = e.numCatalogo.trimmed().toUpper();
    // Lookups that find nothing leave the field at DadosFonograma's default.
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
    d.codArranjo = e.codArranjo;
    d.complementoArranjo = e.complemento.trimmed().toUpper();
    d.idPacote = e.idPacote;
    // Exactly one of the two; the checks made sure of it.
    if (!e.codObra.trimmed().isEmpty())
        d.idObra = numero(e.codObra).value_or(0);
    else
        d.idPoutPorrit = numero(e.codPoutPorrit).value_or(0);
    if (!e.agregadora.trimmed().isEmpty())
        if (const auto agregadora = m_dm.AgregadoraPorNome(e.agregadora))
            d.codAgregadora = agregadora->cod;
    // usaIag is an index: 1 gives "P", while -1 or 3 gives an empty string.
    static const QStringList iag{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("T")};
    d.tipIag = e.usaIag >= 0 && e.usaIag < iag.size() ? iag.at(e.usaIag) : QString();
    return d;
}

EdicaoFonograma::Gravacao EdicaoFonograma::confere(const EntradaFonograma& entrada)
{
    Gravacao resultado;
    resultado.idFonograma = entrada.idFonograma;
    const ConsultaFonogramaDm consulta(m_dm);
    QList<FalhaFonograma> falhas = validaFonograma(entrada, consulta);
    // Only when the last failure is the default-musician question and the input already answers
    // Yes does the musician get written and the checks run again.
    if (!falhas.isEmpty() && falhas.last().pergunta == Pergunta::IncluiMusicoPadrao &&
        entrada.incluiMusicoPadrao == Resposta::Sim) {
        const Passo musico = IncluiMusicoPadrao(entrada.idFonograma);
        if (!musico.ok) {
            resultado.avisos = musico.avisos;
            return resultado;
        }
        // With the musician there the checks go on past him.
        falhas = validaFonograma(entrada, consulta);
    }
    // Each failure carrying a question overwrites the earlier one, so the last question wins.
    // Messages without a question are kept in order.
    for (const FalhaFonograma& falha : std::as_const(falhas)) {
        if (falha.pergunta != Pergunta::Nenhuma) {
            resultado.pergunta = falha.pergunta;
            resultado.textoPergunta = AvisoFonograma::aviso(falha.titulo, falha.mensagem);
        } else if (!falha.mensagem.isEmpty()) {
            resultado.avisos << AvisoFonograma::aviso(falha.titulo, falha.mensagem);
        }
        // Rule 29 with neither question nor message stands for a Yes to the collective question.
        if (falha.regra == QLatin1String("29") && falha.pergunta == Pergunta::Nenhuma && falha.mensagem.isEmpty())
            resultado.abreColetivo = true;
    }
    resultado.campo = ValidacaoFonograma::campo(falhas);
    resultado.ok = falhas.isEmpty();
    return resultado;
}

EdicaoFonograma::Gravacao EdicaoFonograma::Salva(const EntradaFonograma& entrada)
{
    const bool alteracao = entrada.operacao != Operacao::Inclusao;
    // Checked before the rules: the default musician writes.
    if (alteracao && !m_dm.Existe(entrada.idFonograma))
        return excluido(entrada.idFonograma);
    Gravacao resultado = confere(entrada);
    if (!resultado.ok)
        return resultado;
    // Reset because confere reported ok; each path below sets true only after its commit.
    resultado.ok = false;
    const DadosFonograma colunas = dados(entrada);

    if (alteracao) {
        try {
            Transaction transacao(m_dm.db());
            m_dm.GravaAlteracao(entrada.idFonograma, colunas);
            transacao.commitOrThrow();
        } catch (const RegistroExcluido&) {
            return excluido(entrada.idFonograma);
        } catch (const DatabaseError& falha) {
            resultado.avisos << erro(comMotivo(mensagemErroGravar(), falha));
            return resultado;
        }
        // Dropped after the commit so a later Cancela cannot roll the saved data back to the
        // snapshot.
        m_instantaneo.reset();
        resultado.ok = true;
        return resultado;
    }

    try {
        Transaction transacao(m_dm.db());
        const int id = m_dm.PromoveFonograma(entrada.idFonograma);
        // The typed code is used unless one is to be generated.
        QString codigo = entrada.codIsrc.trimmed().toUpper();
        if (entrada.gerarIsrc) {
            const TDmDadosFonograma::ProximoIsrc proximo = m_dm.RetornaISRC(1);
            if (proximo.codigo.isEmpty()) {
                // Never a phonogram without its code: the save is refused and
                // the guard takes the promotion back.
                resultado.avisos << aviso(proximo.esgotado
                                              ? TDmDadosFonograma::mensagemIsrcEsgotado(proximo.anoBase)
                                              : mensagemSemParametros());
                return resultado;
            }
            codigo = proximo.codigo;
        }
        m_dm.GravaNovo(id, colunas, codigo);
        transacao.commitOrThrow();
        // On any failure the answer keeps the temporary id, so the window can save again.
        resultado.idFonograma = id;
        resultado.ok = true;
    } catch (const RegistroExcluido& falha) {
        // The temporary row went (another start-up discarding leftovers).
        resultado.avisos << aviso(falha.text());
    } catch (const DatabaseError& falha) {
        resultado.avisos << erro(comMotivo(mensagemErroGravar(), falha));
    }
    return resultado;
}

EdicaoFonograma::Gravacao EdicaoFonograma::excluido(int idFonograma)
{
    Gravacao resultado;
    resultado.idFonograma = idFonograma;
    resultado.excluido = true;
    // The snapshot and the message go first, so a failing DescartaSeExcluido still ends the edit
    // and is only reported after the notice.
    m_instantaneo.reset();
    resultado.avisos << aviso(RegistroExcluido::mensagem());
    try {
        m_dm.DescartaSeExcluido(idFonograma);
    } catch (const DatabaseError& falha) {
        resultado.avisos << erro(falha.text());
    }
    return resultado;
}

EdicaoFonograma::Passo EdicaoFonograma::Exclui(int idFonograma)
{
    // Only RegistroExcluido is caught here; a DatabaseError reaches the caller.
    try {
        m_dm.Excluir(idFonograma);
    } catch (const RegistroExcluido& falha) {
        return {true, {aviso(falha.text())}};
    }
    return {};
}

EdicaoFonograma::Passo EdicaoFonograma::Cancela(int idFonograma)
{
    Passo passo;
    // Captured before the reset below, to choose the failure message.
    const bool alteracao = m_instantaneo.has_value();
    try {
        if (m_instantaneo) {
            // The reset comes after restauraFonograma returns, so a throw keeps the snapshot for
            // another try.
            const TFonograma::Restauracao r = m_instantaneo->restauraFonograma();
            m_instantaneo.reset();
            // A deleted phonogram hides the collectives notice.
            if (r.fonogramaExcluido)
                passo.avisos << aviso(RegistroExcluido::mensagem());
            else if (!r.coletivosExcluidos.isEmpty())
                passo.avisos << aviso(QStringLiteral("Coletivo excluído por outra janela ou estação: %1.\nSua "
                                                     "associação ao fonograma não foi restaurada e seus integrantes "
                                                     "ficaram como intérpretes sem coletivo.")
                                          .arg(r.coletivosExcluidos.join(QStringLiteral(", "))));
        }
        // Only a negative id is discarded; this can run after a restore in the same call.
        if (idFonograma < 0)
            m_dm.DescartaFonograma(idFonograma);
    } catch (const DatabaseError& falha) {
        passo.ok = false;
        passo.avisos << erro(comMotivo(alteracao ? QStringLiteral("Não foi possível restaurar os titulares, "
                                                                  "coletivos e elementos de IAG do fonograma: ficam "
                                                                  "como estão.")
                                                 : QStringLiteral("Não foi possível descartar o fonograma novo: ele "
                                                                  "será descartado quando o programa for aberto de "
                                                                  "novo."),
                                       falha));
    }
    return passo;
}
