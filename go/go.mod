module github.com/base50/base50/go

go 1.19
