-- Neovim's own LSP client against dictionary-lsp, headless:
--   DICTIONARY_LSP=... DICTIONARY_LIST=... DICTIONARY_SCRATCH=... \
--     nvim --headless -u NONE -c 'luafile spelling_test.lua'
-- It opens a file with misspellings, waits for the diagnostics, applies the first quickfix of
-- the first one and checks the file's text, then adds a word to the word list and checks that
-- its diagnostic is gone without reopening the file. Exits 0 when all holds, 1 otherwise.
local server = os.getenv('DICTIONARY_LSP')
local list = os.getenv('DICTIONARY_LIST')
local scratch = os.getenv('DICTIONARY_SCRATCH')

local function fail(message)
  io.stderr:write('neovim test: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local path = scratch .. '/letter.txt'
local file = io.open(path, 'w')
file:write('Teh fox is quick.\nA brwn fox.\n')
file:close()

vim.cmd('edit ' .. path)
local buffer = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({
  name = 'dictionary',
  cmd = { server, '-p', scratch .. '/personal.txt', list },
  root_dir = scratch,
})
if not client then
  fail('the client did not start')
end
vim.lsp.buf_attach_client(buffer, client)

local function words()
  local found = {}
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    table.insert(found, d.lnum .. ':' .. d.col .. ' ' .. d.message)
  end
  table.sort(found)
  return found
end

if not vim.wait(10000, function() return #vim.diagnostic.get(buffer) == 2 end, 50) then
  fail('no diagnostics: ' .. vim.inspect(words()))
end

-- The first quickfix for "Teh" replaces it with "The".
local params = {
  textDocument = { uri = vim.uri_from_bufnr(buffer) },
  range = { start = { line = 0, character = 0 }, ['end'] = { line = 0, character = 3 } },
  context = { diagnostics = {} },
}
local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/codeAction', params, 5000)
local actions = answers and answers[client] and answers[client].result
if not actions or not actions[1] or not actions[1].edit then
  fail('no quickfix: ' .. vim.inspect(answers))
end
vim.lsp.util.apply_workspace_edit(actions[1].edit, 'utf-16')
local first = vim.api.nvim_buf_get_lines(buffer, 0, 1, false)[1]
if first ~= 'The fox is quick.' then
  fail('the quickfix left "' .. first .. '"')
end

if not vim.wait(10000, function() return #vim.diagnostic.get(buffer) == 1 end, 50) then
  fail('the fixed word is still reported: ' .. vim.inspect(words()))
end

-- Adding "brwn" takes its diagnostic away at once.
local added = vim.lsp.get_client_by_id(client).request_sync('workspace/executeCommand',
  { command = 'dictionary.addWord', arguments = { 'brwn' } }, 5000, buffer)
if not added or added.err then
  fail('the word was not added: ' .. vim.inspect(added))
end
if not vim.wait(10000, function() return #vim.diagnostic.get(buffer) == 0 end, 50) then
  fail('diagnostics left after the edit and the word added: ' .. vim.inspect(words()))
end
vim.cmd('qall!')
