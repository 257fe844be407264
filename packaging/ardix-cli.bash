# bash completion for ardix-cli

# Every control name, from the first column of "ardix-cli list".
_ardix_cli_controls()
{
    "$1" list 2>/dev/null | cut -f1
}

# The lists alone: the controls whose kind is "list" in "ardix-cli list --json".
_ardix_cli_lists()
{
    "$1" list --json 2>/dev/null | sed -n 's/^{"name": "\([^"]*\)", "kind": "list",.*/\1/p'
}

# The chooser boxes, from the lines after "Chooser boxes" in "ardix-cli report --help".
_ardix_cli_chooser_boxes()
{
    "$1" report --help 2>/dev/null | sed -n '/^Chooser boxes/,$ { /^ /p }'
}

# The attribute keys summary --by takes, from its refusal of a key it does not know.
_ardix_cli_attributes()
{
    "$1" summary --by '?' - </dev/null 2>&1 | sed -n 's/.*; the attributes are //p' | tr -d ','
}

# 1 to twice the cores, for --jobs.
_ardix_cli_job_counts()
{
    local cores
    cores=$(nproc 2>/dev/null || echo 1)
    seq 1 $((2 * cores))
}

_ardix_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]} command="" word words=""
    local commands="run list report batch summary decode check help"
    local global="-q --quiet -v --verbose --progress --no-progress --help"
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            run | list | report | batch | summary | decode | check | help) command=$word; break ;;
        esac
    done
    case $prev in
        --tick | --untick) words=$(_ardix_cli_chooser_boxes "$program") ;;
        --jobs) words=$(_ardix_cli_job_counts) ;;
        --by) words=$(_ardix_cli_attributes "$program") ;;
        --delimiter) words=", ; tab auto" ;;
        --encoding) words="utf-8 windows-1252 latin-1 auto" ;;
        --column) compopt -o nospace 2>/dev/null
            words="title= authors= country= region= summary= feedback= photo=" ;;
        --manifest | --save | --pdf) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
        --svg) mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
        --taxonomy-column | --id-column | --weight) COMPREPLY=(); return ;;
        *)
            case $command in
                "") words="$commands $global --version" ;;
                help) words=$commands ;;
                list)
                    if [[ $cur == -* ]]; then
                        words="--json $global"
                    else # list names only, never file names
                        compopt +o default 2>/dev/null
                        words=$(_ardix_cli_lists "$program")
                    fi
                    ;;
                report) [[ $cur != -* ]] || words="--full --reduced --tick --untick --feedback --no-feedback $global" ;;
                run) [[ $cur != -* ]] || words="--json --save $global" ;;
                batch) [[ $cur != -* ]] || words="--full --reduced --feedback --no-feedback --jobs --force
                    --skip-existing --unique --manifest --json --taxonomy-column --id-column --column --delimiter
                    --encoding $global" ;;
                summary) [[ $cur != -* ]] || words="--weight --by --json --csv --pdf --svg --taxonomy-column --column
                    --delimiter --encoding $global" ;;
                decode) [[ $cur != -* ]] || words="--explain --json $global" ;;
                check) [[ $cur != -* ]] || words="--json $global" ;;
            esac
            ;;
    esac
    # Without words, the script and file arguments fall back to file names.
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -o default -F _ardix_cli ardix-cli
