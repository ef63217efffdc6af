-- Neovim's own LSP client against dictionary-lsp, headless, started by the README's setup
-- (run.sh makes it the init.lua):
--   DICTIONARY_SCRATCH=... nvim --headless -u init.lua -c 'luafile spelling_test.lua'
-- It opens a file with misspellings, waits for the diagnostics, applies the first quickfix of
-- the first one and checks the file's text, then adds a word to the word list and checks that
-- its diagnostic is gone without reopening the file. Exits 0 when all holds, 1 otherwise.
local scratch = os.getenv('DICTIONARY_SCRATCH')

local function fail(message)
  io.stderr:write('neovim test: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local path = scratch .. '/letter.txt'
local file = io.open(path, 'w')
file:write('Teh fox is quick.\nA brwn fox.\n')
file:close()

-- The setup attaches the server to the buffer when its file type is known.
vim.cmd('edit ' .. path)
local buffer = vim.api.nvim_get_current_buf()
local client = nil
vim.wait(10000, function()
  for id, _ in pairs(vim.lsp.buf_get_clients(buffer)) do
    client = id
  end
  return client ~= nil
end, 50)
if not client then
  fail('the setup attached no client to a ' .. vim.bo[buffer].filetype .. ' buffer')
end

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
